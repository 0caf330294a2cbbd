// ScopedEnv.h: an environment variable set (or unset) for a test's scope, restored afterwards.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

// Sets an environment variable for the lifetime of the object (unset when value is null).
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* m_name;
    std::optional<std::string> m_old;
};

} // namespace testsupport
