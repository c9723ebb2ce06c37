#pragma once
// Table cases that carry their own name (a Name, name or what field) print as that name in
// test names and failure messages. A test file takes the printer into the namespace of its
// case structs with `using named_case::PrintTo;`, where gtest finds it.

#include <ostream>

namespace named_case {

template <typename Case>
concept WithName = requires(const Case& c) {
  c.Name;
};

template <typename Case>
concept WithLowerName = requires(const Case& c) {
  c.name;
};

template <typename Case>
concept WithWhat = requires(const Case& c) {
  c.what;
};

template <typename Case>
concept Named = WithName<Case> || WithLowerName<Case> || WithWhat<Case>;

template <Named Case> void PrintTo(const Case& c, std::ostream* os) {
  if constexpr (WithName<Case>)
    *os << c.Name;
  else if constexpr (WithLowerName<Case>)
    *os << c.name;
  else
    *os << c.what;
}

} // namespace named_case
