// ListBoxSelection.h: the selection rules of list boxes in their three modes, as functions over
// any store of selection flags (the list box's items, or a plain vector in a test).
//
// Single: one item at most; the caret is the selection. Multiple (LBS_MULTIPLESEL): a click or
// Space toggles an item, arrows move only the caret. Extended (LBS_EXTENDEDSEL, which wins when
// both styles are given): a click selects one item and sets the anchor, Shift extends from the
// anchor, Ctrl toggles or moves only the caret, a drag selects a range.
#pragma once

#include "platform/Types.h"

#include <algorithm>

namespace desktop {

enum class SelectionMode { Single, Multiple, Extended };

SelectionMode SelectionModeOf(DWORD style);

struct SelectionCursor {
    int caret = 0;  // the item with the focus rectangle
    int anchor = 0; // where extended ranges start
};

// Store: int Count() const; bool Selected(int) const; void SetSelected(int, bool).
// Every rule returns whether any item's selection changed.

// Sets the selection of from..to (either order) to value; with clear_others, every other item
// is deselected.
template <class Store>
bool SetRange(Store& store, int from, int to, bool value, bool clear_others) {
    int lo = std::min(from, to), hi = std::max(from, to);
    bool changed = false;
    for (int i = 0; i < store.Count(); ++i) {
        bool in = i >= lo && i <= hi;
        if (!in && !clear_others)
            continue;
        bool want = in ? value : false;
        if (store.Selected(i) != want) {
            store.SetSelected(i, want);
            changed = true;
        }
    }
    return changed;
}

template <class Store> bool Toggle(Store& store, int index) {
    store.SetSelected(index, !store.Selected(index));
    return true;
}

// A press of the left button on an item.
template <class Store>
bool ClickItem(Store& store, SelectionMode mode, SelectionCursor& cursor, int index, bool shift,
               bool ctrl) {
    cursor.caret = index;
    switch (mode) {
    case SelectionMode::Single:
        cursor.anchor = index;
        return SetRange(store, index, index, true, true);
    case SelectionMode::Multiple:
        cursor.anchor = index;
        return Toggle(store, index);
    case SelectionMode::Extended:
        if (shift)
            return SetRange(store, cursor.anchor, index, true, !ctrl);
        cursor.anchor = index;
        return ctrl ? Toggle(store, index) : SetRange(store, index, index, true, true);
    }
    return false;
}

// The mouse moved onto an item with the button held: ctrl_drag when the press was made with
// Ctrl, which makes the range take the anchor item's state and leaves the others alone.
template <class Store>
bool DragToItem(Store& store, SelectionMode mode, SelectionCursor& cursor, int index,
                bool ctrl_drag) {
    if (index == cursor.caret && mode != SelectionMode::Extended)
        return false;
    cursor.caret = index;
    switch (mode) {
    case SelectionMode::Single:
        cursor.anchor = index;
        return SetRange(store, index, index, true, true);
    case SelectionMode::Multiple:
        return false;
    case SelectionMode::Extended: {
        bool value = ctrl_drag ? store.Selected(cursor.anchor) : true;
        return SetRange(store, cursor.anchor, index, value, !ctrl_drag);
    }
    }
    return false;
}

// An arrow, page or Home/End key brought the caret to index.
template <class Store>
bool MoveCaret(Store& store, SelectionMode mode, SelectionCursor& cursor, int index, bool shift,
               bool ctrl) {
    cursor.caret = index;
    switch (mode) {
    case SelectionMode::Single:
        cursor.anchor = index;
        return SetRange(store, index, index, true, true);
    case SelectionMode::Multiple:
        return false;
    case SelectionMode::Extended:
        if (shift)
            return SetRange(store, cursor.anchor, index, true, !ctrl);
        if (ctrl)
            return false;
        cursor.anchor = index;
        return SetRange(store, index, index, true, true);
    }
    return false;
}

// Space on the caret item.
template <class Store>
bool PressSpace(Store& store, SelectionMode mode, SelectionCursor& cursor, bool shift, bool ctrl) {
    int index = cursor.caret;
    switch (mode) {
    case SelectionMode::Single:
        return SetRange(store, index, index, true, true);
    case SelectionMode::Multiple:
        return Toggle(store, index);
    case SelectionMode::Extended:
        if (shift)
            return SetRange(store, cursor.anchor, index, true, !ctrl);
        cursor.anchor = index;
        return ctrl ? Toggle(store, index) : SetRange(store, index, index, true, true);
    }
    return false;
}

} // namespace desktop
