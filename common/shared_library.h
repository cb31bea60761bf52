// A system library opened when a command first needs it rather than at the program's start, so
// that the first window does not wait for the loader to map and bind what only some commands use.
#pragma once

namespace flumen {

class SharedLibrary {
 public:
  // `soname` as the loader finds it ("libsqlite3.so.0"); a library that cannot be opened leaves
  // every function missing.
  explicit SharedLibrary(const char* soname);
  SharedLibrary(const SharedLibrary&) = delete;
  SharedLibrary& operator=(const SharedLibrary&) = delete;

  // The named function, typed as the library's header declares it; nullptr when it is missing.
  template <typename Function>
  Function* Find(const char* name) {
    return reinterpret_cast<Function*>(Symbol(name));
  }

  // Whether the library opened and every function asked of it was found.
  bool Complete() const { return complete_; }

 private:
  void* Symbol(const char* name);

  void* handle_;
  bool complete_;
};

// A table of a library's functions (a struct whose `library` member comes first, followed by
// FLUMEN_LIBRARY_FUNCTION members), made at its first use and kept for the program's life.
template <typename Table>
const Table& OpenedAtFirstUse() {
  static const Table table;
  return table;
}

}  // namespace flumen

// A member of a table of a library's functions, named and typed as the header declares the
// function, found in the table's `library` member when the table is made.
#define FLUMEN_LIBRARY_FUNCTION(function) decltype(&::function) function = library.Find<decltype(::function)>(#function)
