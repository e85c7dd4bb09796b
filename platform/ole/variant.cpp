/*
 * Makes, indexes and copies automation arrays within a shared budget of elements. New arrays come
 * from SAFEARRAY::Create, which tests the size first; the constructor then takes the elements from
 * the budget and the destructor gives them back. GetElement and PutElement turn indices into one
 * offset and copy through VARIANT::copyTo, which calls itself for the elements of an array.
 */
#include "platform/ole/variant.h"

namespace {

// An array nested deeper than this must fail before the host runs out of stack.
constexpr int kDeepestNesting = 64;

}  // namespace

ComPtr<SAFEARRAY> SAFEARRAY::Create(VARTYPE type, std::span<const SAFEARRAYBOUND> bounds,
                                    std::shared_ptr<ArrayBudget> budget) {
  if (bounds.empty() || type < VT_I2 || type > VT_UINT) return nullptr;
  const std::size_t most = budget ? std::min(budget->left, kMostElements) : kMostElements;
  std::size_t size = 1;
  for (const SAFEARRAYBOUND& bound : bounds) {
    // Tested before multiplying, so that no product of bounds can wrap round.
    if (bound.cElements > 0 && size > most / bound.cElements) return nullptr;
    // One dimension without elements makes the product 0, and the array is valid but empty.
    size *= bound.cElements;
  }
  return new SAFEARRAY(type, bounds, size, std::move(budget));
}

SAFEARRAY::SAFEARRAY(VARTYPE type, std::span<const SAFEARRAYBOUND> bounds, std::size_t size,
                     std::shared_ptr<ArrayBudget> budget)
    : type_(type),
      bounds_(bounds.begin(), bounds.end()),
      elements_(size, type == VT_VARIANT ? VARIANT() : VARIANT::zero(type)),
      budget_(std::move(budget)) {
  if (budget_) budget_->left -= size;
}

SAFEARRAY::~SAFEARRAY() {
  if (budget_) budget_->left += elements_.size();
}

std::span<const VARIANT> SAFEARRAY::elements() const { return elements_; }

std::optional<std::size_t> SAFEARRAY::offsetOf(Indices indices) const {
  if (indices.size() != bounds_.size()) return std::nullopt;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (!bounds_[i].contains(indices[i])) return std::nullopt;
    // With bounds of 2 elements from 1 and 3 elements from 0, the indices {2, 1} give 0 * 2 + 1 =
    // 1, then 1 * 3 + 1 = 4.
    offset = offset * bounds_[i].cElements + std::size_t(indices[i] - bounds_[i].lLbound);
  }
  return offset;
}

HRESULT SAFEARRAY::GetElement(Indices indices, VARIANT& value) const {
  const std::optional<std::size_t> offset = offsetOf(indices);
  return offset ? VariantCopy(value, elements_[*offset]) : DISP_E_BADINDEX;
}

HRESULT SAFEARRAY::PutElement(Indices indices, const VARIANT& value) {
  const std::optional<std::size_t> offset = offsetOf(indices);
  if (!offset) return DISP_E_BADINDEX;
  if (type_ != VT_VARIANT && type_ != value.vt()) return DISP_E_TYPEMISMATCH;
  // The depth starts at 1 because this array is itself one level of the nesting.
  return value.copyTo(elements_[*offset], 1);
}

WideView VARIANT::text() const {
  const BSTR* string = held<ComPtr<BSTR>>();
  return string ? WideView(string->text) : u"";
}

IDispatch* VARIANT::object() const {
  return vt_ == VT_DISPATCH ? dynamic_cast<IDispatch*>(unknown()) : nullptr;
}

HRESULT VARIANT::copyTo(VARIANT& copy, int depth) const {
  const SAFEARRAY* source = array();
  if (!source) {
    copy = *this;
    return S_OK;
  }
  const ComPtr<SAFEARRAY> twin = SAFEARRAY::Create(source->type_, source->bounds_, source->budget_);
  if (!twin || depth == kDeepestNesting) return E_OUTOFMEMORY;
  for (std::size_t i = 0; i < source->elements_.size(); ++i) {
    const HRESULT copied = source->elements_[i].copyTo(twin->elements_[i], depth + 1);
    if (FAILED(copied)) return copied;
  }
  // Assigned last, so that a failure leaves the target as it was; an unfinished twin returns its
  // elements to the budget when it is released.
  copy = ofArray(twin);
  return S_OK;
}
