#include "regex/com_value.h"

#include <utility>

#include "text/wide_text.h"

namespace regex {

Bstr::Bstr(Bstr&& other) noexcept : value_(std::exchange(other.value_, nullptr)) {}

Bstr& Bstr::operator=(Bstr&& other) noexcept {
  if (this != &other) {
    SysFreeString(value_);
    value_ = std::exchange(other.value_, nullptr);
  }
  return *this;
}

Bstr::~Bstr() { SysFreeString(value_); }

Bstr Bstr::FromGbk(std::string_view gbk) {
  Bstr result;
  // Not repaired: match positions are counted back over the same conversion.
  std::wstring wide;
  text::AppendWide(text::kGbkCodePage, gbk, wide);
  result.value_ = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return result;
}

// Copies up to the first null character; a null pointer gives a null BSTR.
Bstr Bstr::FromWide(const wchar_t* wide) {
  Bstr result;
  result.value_ = SysAllocString(wide);
  return result;
}

BSTR Bstr::Release() { return std::exchange(value_, nullptr); }

// The bitwise copy takes over the resource, so the source is re-initialised; VariantClear there
// would free what this object now holds.
Variant::Variant(Variant&& other) noexcept : value_(other.value_) { VariantInit(&other.value_); }

Variant& Variant::operator=(Variant&& other) noexcept {
  if (this != &other) {
    VariantClear(&value_);
    value_ = other.value_;
    VariantInit(&other.value_);
  }
  return *this;
}

Variant Variant::FromBool(bool value) {
  Variant result;
  result.value_.vt = VT_BOOL;
  // VARIANT_TRUE is -1, not 1, so a C++ bool cannot be stored directly.
  result.value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return result;
}

Variant Variant::FromInt(LONG value) {
  Variant result;
  result.value_.vt = VT_I4;
  result.value_.lVal = value;
  return result;
}

Variant Variant::FromBstr(Bstr value) {
  Variant result;
  result.value_.vt = VT_BSTR;
  result.value_.bstrVal = value.Release();
  return result;
}

VARIANT* Variant::Receive() {
  VariantClear(&value_);
  return &value_;
}

ComPtr<IDispatch> Variant::TakeDispatch() {
  // Another type is left in place and an empty pointer returned.
  if (value_.vt != VT_DISPATCH) return {};
  ComPtr<IDispatch> result(value_.pdispVal);
  VariantInit(&value_);  // the reference now belongs to `result`
  return result;
}

LONG Variant::ToInt() const {
  if (value_.vt == VT_I4) return value_.lVal;
  // VariantChangeType takes its source as non-const but does not change it.
  VARIANT converted;
  VariantInit(&converted);  // holds no resource once converted to VT_I4
  // Text "12" gives 12, while "abc" fails to convert and gives 0, the same result as a real zero.
  if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&value_), 0, VT_I4))) return 0;
  return converted.lVal;
}

std::string GbkFromWide(const wchar_t* wide, int length) {
  if (!wide || length <= 0) return {};
  return text::GbkFromWide(std::wstring_view(wide, static_cast<size_t>(length)));
}

std::string GbkFromVariant(const VARIANT& value) {
  if (value.vt == VT_BSTR)
    return GbkFromWide(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal)));
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) return {};
  // Converting into a separate Variant leaves the caller's value unchanged and frees the temporary
  // string on return.
  Variant converted;
  if (FAILED(VariantChangeType(converted.Get(), const_cast<VARIANT*>(&value), 0, VT_BSTR))) return {};
  const VARIANT& text = converted.Value();
  return GbkFromWide(text.bstrVal, static_cast<int>(SysStringLen(text.bstrVal)));
}

}  // namespace regex
