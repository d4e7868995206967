/*
 * Makes late-bound COM calls: names become DISPIDs, and property reads, method calls and property
 * writes all go through Invoke, which arranges the arguments as IDispatch expects. The by-name
 * overloads look the id up on each call, while the id overloads let a caller keep it. Failures
 * come back as a plain false without the HRESULT.
 */
#include "regex/dispatch.h"

#include <vector>

namespace regex {
namespace {

bool Invoke(IDispatch* object, DISPID member, WORD kind, Variant* result, Variant* arguments,
            UINT argumentCount) {
  // Also catches a failed name lookup, so callers can pass the result of DispatchMemberId
  // unchecked.
  if (!object || member == DISPID_UNKNOWN) return false;
  // IDispatch takes its arguments last first.
  VARIANTARG inlineArgs[2];
  std::vector<VARIANTARG> manyArgs;
  VARIANTARG* reversed = inlineArgs;
  // One or two arguments fit the local array and avoid a heap allocation.
  if (argumentCount > 2) {
    manyArgs.resize(argumentCount);
    reversed = manyArgs.data();
  }
  // With two arguments, arguments[0] goes to slot 1 and arguments[1] to slot 0. The caller's
  // Variants still own the contents and must outlive the call.
  for (UINT i = 0; i < argumentCount; ++i)
    reversed[argumentCount - 1 - i] = *arguments[i].Get();  // borrowed, not copied
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params = {};
  params.rgvarg = argumentCount ? reversed : nullptr;
  params.cArgs = argumentCount;
  // A property write must mark its new value with the named id DISPID_PROPERTYPUT.
  if (kind == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  // Receive clears the old result before the call, so `result` must not be one of the borrowed
  // arguments.
  const HRESULT hr = object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, kind, &params,
                                    result ? result->Receive() : nullptr, nullptr, nullptr);
  return SUCCEEDED(hr);
}

}  // namespace

DISPID DispatchMemberId(IDispatch* object, const wchar_t* name) {
  if (!object) return DISPID_UNKNOWN;
  DISPID member = DISPID_UNKNOWN;
  LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
  if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member)))
    return DISPID_UNKNOWN;
  return member;
}

bool DispatchGet(IDispatch* object, DISPID member, Variant& result, Variant* arguments,
                 UINT argumentCount) {
  // Collections expose "Item" as a method or as an indexed property; accept both.
  return Invoke(object, member, DISPATCH_PROPERTYGET | DISPATCH_METHOD, &result, arguments,
                argumentCount);
}

bool DispatchCall(IDispatch* object, DISPID member, Variant& result, Variant* arguments,
                  UINT argumentCount) {
  return Invoke(object, member, DISPATCH_METHOD, &result, arguments, argumentCount);
}

bool DispatchPut(IDispatch* object, DISPID member, Variant& value) {
  return Invoke(object, member, DISPATCH_PROPERTYPUT, nullptr, &value, 1);
}

bool DispatchPut(IDispatch* object, const wchar_t* name, Variant value) {
  return DispatchPut(object, DispatchMemberId(object, name), value);
}

bool DispatchGet(IDispatch* object, const wchar_t* name, Variant& result) {
  return DispatchGet(object, DispatchMemberId(object, name), result);
}

}  // namespace regex
