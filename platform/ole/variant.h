// Automation values: VARIANT, and the strings and arrays that one can hold.
#pragma once

#include <memory>
#include <optional>
#include <variant>

#include "platform/ole/interfaces.h"

struct BSTR final : Counted {
  explicit BSTR(WideView value) : text(value) {}
  const CVyString text;
};

struct SAFEARRAYBOUND {
  std::uint32_t cElements;
  std::int32_t lLbound;

  std::int32_t upper() const { return std::int32_t(std::int64_t(lLbound) + cElements - 1); }
  bool contains(std::int32_t index) const {
    return index >= lLbound && std::int64_t(index) - lLbound < cElements;
  }
};

/// The elements that the arrays of one owner may still hold together, so that one owner cannot take
/// the memory of the process. Each array keeps its budget, which may outlive the owner, and gives
/// its elements back when it goes.
struct ArrayBudget {
  std::size_t left;
};

/// An array of one element type, with bounds of its own in each dimension.
class SAFEARRAY final : public Counted {
 public:
  using Indices = std::span<const std::int32_t>;

  /// The most elements of one array, and of the arrays of one budget together.
  static constexpr std::size_t kMostElements = std::size_t{1} << 22;

  /// An array of zeros. Null without dimensions, for a type that has no values, and for more
  /// elements than one array or the budget may hold; then nothing is allocated.
  static ComPtr<SAFEARRAY> Create(VARTYPE type, std::span<const SAFEARRAYBOUND> bounds,
                                  std::shared_ptr<ArrayBudget> budget = nullptr);

  VARTYPE GetVartype() const { return type_; }
  /// The first dimension first.
  std::span<const SAFEARRAYBOUND> bounds() const { return bounds_; }
  /// The last index runs fastest.
  std::span<const VARIANT> elements() const;

  /// Both copy the value as `VariantCopy` does, so that an array can never hold itself.
  HRESULT GetElement(Indices indices, VARIANT& value) const;
  HRESULT PutElement(Indices indices, const VARIANT& value);

 private:
  friend class VARIANT;

  SAFEARRAY(VARTYPE type, std::span<const SAFEARRAYBOUND> bounds, std::size_t size,
            std::shared_ptr<ArrayBudget> budget);
  ~SAFEARRAY() override;
  std::optional<std::size_t> offsetOf(Indices indices) const;

  VARTYPE type_;
  std::vector<SAFEARRAYBOUND> bounds_;
  std::vector<VARIANT> elements_;
  std::shared_ptr<ArrayBudget> budget_;  // null for an array of the host's
};

/// A value of any type. It holds a reference to its string, object or array, and so does a copy.
class VARIANT {
 public:
  VARIANT() = default;
  /// The zero of a type.
  static VARIANT zero(VARTYPE type) { return {type, {}}; }
  static VARIANT ofInteger(std::int64_t value, VARTYPE type = VT_I4) { return {type, value}; }
  static VARIANT ofReal(double value, VARTYPE type = VT_R8) { return {type, value}; }
  static VARIANT ofBool(VARIANT_BOOL value) { return ofInteger(value, VT_BOOL); }
  static VARIANT ofText(WideView text) { return {VT_BSTR, makeCounted<BSTR>(text)}; }
  static VARIANT ofObject(IDispatch* object) { return {VT_DISPATCH, ComPtr<IUnknown>(object)}; }
  static VARIANT ofUnknown(IUnknown* object) { return {VT_UNKNOWN, ComPtr(object)}; }
  /// Without an array the element type is `VT_NULL`.
  static VARIANT ofArray(SAFEARRAY* array) {
    return {VARTYPE(VT_ARRAY | (array ? array->GetVartype() : VARTYPE(VT_NULL))), ComPtr(array)};
  }
  /// The place where a method leaves a value of the type. The holder stays the caller's.
  static VARIANT byReference(VARTYPE type, VARIANT& holder) {
    return {VARTYPE(type | VT_BYREF), &holder};
  }

  VARTYPE vt() const { return vt_; }
  bool isArray() const { return vt_ & VT_ARRAY; }

  // Each is zero, empty or null for a value of another kind.
  std::int64_t integer() const { return held<std::int64_t>(); }
  double real() const { return held<double>(); }
  WideView text() const;
  IUnknown* unknown() const { return held<ComPtr<IUnknown>>(); }
  IDispatch* object() const;
  SAFEARRAY* array() const { return held<ComPtr<SAFEARRAY>>(); }
  VARIANT* holder() const { return held<VARIANT*>(); }

  /// A copy that shares no array with its source.
  friend HRESULT VariantCopy(VARIANT& copy, const VARIANT& source) {
    return source.copyTo(copy, 0);
  }

 private:
  friend class SAFEARRAY;
  using Value = std::variant<std::monostate, std::int64_t, double, ComPtr<BSTR>, ComPtr<IUnknown>,
                             ComPtr<SAFEARRAY>, VARIANT*>;

  VARIANT(VARTYPE type, Value value) : vt_(type), value_(std::move(value)) {}
  HRESULT copyTo(VARIANT& copy, int depth) const;

  template <class T>
  T held() const {
    const T* value = std::get_if<T>(&value_);
    return value ? *value : T();
  }

  VARTYPE vt_ = VT_EMPTY;
  Value value_;
};
