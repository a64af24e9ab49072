/*
 * Remembers a variable's earlier state on construction and puts it back on destruction, telling an
 * empty value from an unset one.
 */
#pragma once

#include <cstdlib>
#include <string>

// Sets an environment variable for one scope; a null value unsets it.
class ScopedVariable {
public:
  ScopedVariable(const char *name, const char *value) : name(name) {
    if (const char *old = std::getenv(name)) {
      saved = old;
      hadValue = true;
    }
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedVariable() {
    if (hadValue) {
      setenv(name, saved.c_str(), 1);
    } else {
      unsetenv(name);
    }
  }

  ScopedVariable(const ScopedVariable &) = delete;
  ScopedVariable &operator=(const ScopedVariable &) = delete;

private:
  // Kept as a pointer, not copied, so the text must outlive this object.
  const char *name;
  std::string saved;
  bool hadValue = false;
};
