#pragma once
// A guard that puts a variable back as it was when the scope it guards is left.

#include <type_traits>
#include <utility>

namespace lexbase {

/// Saves `var` on construction, optionally giving it a new value, and restores the saved
/// value on every way out of the scope. For state flags that a nested construct changes and
/// its end must undo, such as the parser's context flags around a function body.
///
/// The guard holds a reference besides the copy. Recursive functions whose frames bound how
/// deep the input may nest (one frame per level of expression) keep plain saved variables
/// instead, and say so.
template <class T> class SaveAndRestore {
public:
  explicit SaveAndRestore(T &var) : var_(var), saved_(var) {}
  SaveAndRestore(T &var, std::type_identity_t<T> value) : var_(var), saved_(std::move(var)) {
    var_ = std::move(value);
  }
  ~SaveAndRestore() { var_ = std::move(saved_); }
  SaveAndRestore(const SaveAndRestore &) = delete;
  SaveAndRestore &operator=(const SaveAndRestore &) = delete;

  /// The value `var` had before the guard.
  const T &saved() const { return saved_; }

private:
  T &var_;
  T saved_;
};

} // namespace lexbase
