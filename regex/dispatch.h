#pragma once
// Late-bound calls through IDispatch: members are found by name at run time, so
// no type library of the called object is needed.
#include <windows.h>
#include <oleauto.h>

#include "regex/com_value.h"

namespace regex {

// DISPID_UNKNOWN when the object has no member of that name.
DISPID DispatchMemberId(IDispatch* object, const wchar_t* name);

// Reads a property, or calls a method, with `arguments` in call order (first
// argument first). `result` receives the returned value.
bool DispatchGet(IDispatch* object, DISPID member, Variant& result, Variant* arguments = nullptr,
                 UINT argumentCount = 0);
bool DispatchCall(IDispatch* object, DISPID member, Variant& result, Variant* arguments,
                  UINT argumentCount);
bool DispatchPut(IDispatch* object, DISPID member, Variant& value);

// By name, for members used once per object.
bool DispatchPut(IDispatch* object, const wchar_t* name, Variant value);
bool DispatchGet(IDispatch* object, const wchar_t* name, Variant& result);

}  // namespace regex
