#include "platform/ole/variant.h"

namespace {

// A program that asks for too much must fail before the host runs out of memory or of stack.
constexpr std::size_t kMostElements = 32 << 20;  // of all arrays together
constexpr int kDeepestNesting = 64;

std::size_t elementsInUse = 0;

}  // namespace

ComPtr<SAFEARRAY> SAFEARRAY::Create(VARTYPE type, std::span<const SAFEARRAYBOUND> bounds) {
  if (bounds.empty() || type < VT_I2 || type > VT_UINT) return nullptr;
  std::size_t size = 1;
  for (const SAFEARRAYBOUND& bound : bounds) {
    size *= bound.cElements;
    if (size > kMostElements - elementsInUse) return nullptr;
  }
  return new SAFEARRAY(type, bounds, size);
}

SAFEARRAY::SAFEARRAY(VARTYPE type, std::span<const SAFEARRAYBOUND> bounds, std::size_t size)
    : type_(type),
      bounds_(bounds.begin(), bounds.end()),
      elements_(size, type == VT_VARIANT ? VARIANT() : VARIANT::zero(type)) {
  elementsInUse += size;
}

SAFEARRAY::~SAFEARRAY() { elementsInUse -= elements_.size(); }

std::span<const VARIANT> SAFEARRAY::elements() const { return elements_; }

std::optional<std::size_t> SAFEARRAY::offsetOf(Indices indices) const {
  if (indices.size() != bounds_.size()) return std::nullopt;
  std::size_t offset = 0;
  for (std::size_t i = 0; i < indices.size(); ++i) {
    if (!bounds_[i].contains(indices[i])) return std::nullopt;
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
  const ComPtr<SAFEARRAY> twin = SAFEARRAY::Create(source->type_, source->bounds_);
  if (!twin || depth == kDeepestNesting) return E_OUTOFMEMORY;
  for (std::size_t i = 0; i < source->elements_.size(); ++i) {
    const HRESULT copied = source->elements_[i].copyTo(twin->elements_[i], depth + 1);
    if (FAILED(copied)) return copied;
  }
  copy = ofArray(twin);
  return S_OK;
}
