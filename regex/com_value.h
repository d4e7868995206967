#pragma once
// Owners for BSTR and VARIANT values, and the GBK <-> UTF-16 conversions the COM
// side needs. The code page is named (936), never taken from the thread's locale.
#include <windows.h>
#include <oleauto.h>

#include <string>
#include <string_view>

#include "regex/com_ptr.h"

namespace regex {

constexpr UINT kGbkCodePage = 936;

// Owns one BSTR. Move-only.
class Bstr {
 public:
  Bstr() = default;
  Bstr(Bstr&& other) noexcept;
  Bstr& operator=(Bstr&& other) noexcept;
  Bstr(const Bstr&) = delete;
  Bstr& operator=(const Bstr&) = delete;
  ~Bstr();

  // The GBK text converted to UTF-16; an empty text gives an empty (non-null) BSTR.
  // Null when memory runs out.
  static Bstr FromGbk(std::string_view gbk);
  static Bstr FromWide(const wchar_t* wide);

  BSTR Get() const { return value_; }
  UINT Length() const { return SysStringLen(value_); }

  // Hands the string to a VARIANT that will free it.
  BSTR Release();

 private:
  BSTR value_ = nullptr;
};

// Owns one VARIANT (VariantClear on release). Move-only.
class Variant {
 public:
  Variant() { VariantInit(&value_); }
  Variant(Variant&& other) noexcept;
  Variant& operator=(Variant&& other) noexcept;
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  ~Variant() { VariantClear(&value_); }

  static Variant FromBool(bool value);
  static Variant FromInt(LONG value);
  static Variant FromBstr(Bstr value);

  // For out-parameters: clears the current value first.
  VARIANT* Receive();
  VARIANT* Get() { return &value_; }
  const VARIANT& Value() const { return value_; }

  // The object reference when the value holds one; the variant gives it up.
  ComPtr<IDispatch> TakeDispatch();
  // The value as an integer (0 when it does not convert).
  LONG ToInt() const;

 private:
  VARIANT value_;
};

std::string GbkFromWide(const wchar_t* wide, int length);
// Any value as GBK text: strings as they are, numbers and booleans in their
// text form; empty and null values (a group that took no part) give "".
std::string GbkFromVariant(const VARIANT& value);

}  // namespace regex
