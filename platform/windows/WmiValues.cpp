/*
 * Turns automation VARIANTs read from management objects into a ManagementValue: a scalar becomes
 * optional text and a one-dimensional array becomes a list of texts. textOf handles null, strings
 * and booleans itself. It hands every other type to VariantChangeTypeEx with the invariant locale,
 * then calls itself once on the resulting string. listOf reads each element into a variant of the
 * array's element type and runs it through textOf.
 */
#include "platform/windows/WmiValues.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <oleauto.h>

namespace {
std::optional<std::string> textOf(const VARIANT& value) {
    if (value.vt == VT_NULL || value.vt == VT_EMPTY)
        return std::nullopt;
    if (value.vt == VT_BSTR)
        return value.bstrVal ? utf8FromWide(std::wstring(value.bstrVal, SysStringLen(value.bstrVal)))
                             : std::string();
    // The words automation uses, whatever the language of the system.
    if (value.vt == VT_BOOL)
        return std::string(value.boolVal ? "True" : "False");
    // text may come to own a converted BSTR, so the VariantClear below frees it whether the
    // conversion worked or not.
    VARIANT text;
    VariantInit(&text);
    std::optional<std::string> result;
    // The source is only read, though the declaration does not say so.
    if (SUCCEEDED(VariantChangeTypeEx(&text, const_cast<VARIANT*>(&value), LOCALE_INVARIANT, 0, VT_BSTR)) &&
        text.vt == VT_BSTR)
        result = textOf(text);
    VariantClear(&text);
    return result;
}

std::optional<std::vector<std::string>> listOf(const VARIANT& value) {
    SAFEARRAY* array = value.parray;
    if (!array || SafeArrayGetDim(array) != 1)
        return std::nullopt;
    LONG lower = 0, upper = -1;
    if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper)))
        return std::nullopt;
    std::vector<std::string> items;
    const VARTYPE type = VARTYPE(value.vt & VT_TYPEMASK);
    for (LONG i = lower; i <= upper; ++i) {
        VARIANT item;
        VariantInit(&item);
        HRESULT read = S_OK;
        if (type == VT_VARIANT) {
            read = SafeArrayGetElement(array, &i, &item);
        } else {
            // The element's own type, read into a variant of that type.
            item.vt = type;
            // bstrVal shares the union's storage with the other members, so its address is where
            // an element of any scalar type lands.
            read = SafeArrayGetElement(array, &i, &item.bstrVal);
        }
        if (SUCCEEDED(read))
            items.push_back(textOf(item).value_or(std::string()));
        VariantClear(&item);
    }
    return items;
}
} // namespace

ManagementValue managementValueOf(const VARIANT& value) {
    ManagementValue result;
    if (value.vt & VT_ARRAY)
        result.list = listOf(value);
    else
        result.text = textOf(value);
    return result;
}
