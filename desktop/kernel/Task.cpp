// Task.cpp: the table of running tasks.
#include "desktop/kernel/Task.h"

#include "desktop/Desktop.h"

#include <algorithm>

namespace desktop {

HTASK TaskTable::Create(Desktop& desktop, std::string module_name, HINSTANCE instance) {
    HTASK handle = desktop.Handles().Allocate(HandleKind::Task);
    if (handle == 0)
        return 0;
    Task task;
    task.handle = handle;
    task.module_name = std::move(module_name);
    task.instance = instance;
    m_tasks.emplace(handle, std::move(task));
    m_order.push_back(handle);
    return handle;
}

void TaskTable::Remove(Desktop& desktop, HTASK handle) {
    if (m_tasks.erase(handle) == 0)
        return;
    m_order.erase(std::remove(m_order.begin(), m_order.end(), handle), m_order.end());
    desktop.Handles().Release(handle);
    if (m_current == handle)
        m_current = 0;
}

Task* TaskTable::Find(HTASK handle) {
    auto it = m_tasks.find(handle);
    return it == m_tasks.end() ? nullptr : &it->second;
}

HTASK TaskTable::OtherWithModule(const std::string& module_name, HTASK except) const {
    for (HTASK handle : m_order) {
        const Task& task = m_tasks.at(handle);
        if (handle != except && !task.ended && task.module_name == module_name)
            return handle;
    }
    return 0;
}

} // namespace desktop
