// HandleTableTest.cpp: the order in which handles are handed out and reused.
#include "desktop/HandleTable.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

using desktop::HandleKind;
using desktop::HandleTable;

namespace {

// Hands out every handle the table still has.
std::vector<HANDLE> TakeAll(HandleTable& table) {
    std::vector<HANDLE> taken;
    while (HANDLE h = table.Allocate(HandleKind::Window))
        taken.push_back(h);
    return taken;
}

TEST(HandleTableTest, EvenValuesFirstThenOddOnesThenReleasedOnesOldestFirst) {
    auto table = std::make_unique<HandleTable>();
    EXPECT_EQ(table->Allocate(HandleKind::Window), 0x20);
    EXPECT_EQ(table->Allocate(HandleKind::Menu), 0x22);
    EXPECT_TRUE(table->Is(0x22, HandleKind::Menu));
    table->Release(0x20);
    table->Release(0x22);
    EXPECT_EQ(table->KindOf(0x20), HandleKind::Free);
    // A released handle waits until every never-used one has gone.
    std::vector<HANDLE> rest = TakeAll(*table);
    ASSERT_EQ(rest.size(), 0xFFFDu - 0x20u + 1u);
    EXPECT_EQ(rest.front(), 0x24);
    EXPECT_EQ(rest[0xFFFC / 2 - 0x20 / 2 - 2], 0xFFFC) << "the last even value";
    EXPECT_EQ(rest[0xFFFC / 2 - 0x20 / 2 - 1], 0x21) << "the first odd value";
    EXPECT_EQ(rest[rest.size() - 3], 0xFFFD) << "the last odd value";
    EXPECT_EQ(rest[rest.size() - 2], 0x20) << "released first";
    EXPECT_EQ(rest.back(), 0x22);
    // All in use: none left; releasing twice gives the handle back once.
    EXPECT_EQ(table->Allocate(HandleKind::Window), 0);
    table->Release(0x30);
    table->Release(0x30);
    EXPECT_EQ(table->Allocate(HandleKind::Gdi), 0x30);
    EXPECT_EQ(table->Allocate(HandleKind::Gdi), 0);
}

} // namespace
