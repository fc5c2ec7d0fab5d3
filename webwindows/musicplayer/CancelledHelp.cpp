/*
 * Builds a COM dispatch object that answers every call with VARIANT_FALSE and installs it as a
 * document's onhelp handler. cancelHelpOf wraps a new handler in a VARIANT, passes it to
 * put_onhelp, then clears the VARIANT so the caller's reference is released.
 */
#include "webwindows/musicplayer/CancelledHelp.h"

#include <mshtml.h>

namespace {
// A script function as the document calls it: Invoke with DISPID_VALUE, whose result is the answer.
class CancelledHelpHandler final : public IDispatch {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object)
            return E_POINTER;
        if (id == IID_IUnknown || id == IID_IDispatch) {
            *object = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
    ULONG STDMETHODCALLTYPE Release() override {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count)
            *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Every name is refused, so callers reach the handler only through Invoke with a DISPID, and
    // any DISPID gets the same answer.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override {
        // A caller that wants no result passes null; nothing is written and the call still
        // succeeds.
        if (result) {
            VariantInit(result);
            V_VT(result) = VT_BOOL;
            V_BOOL(result) = VARIANT_FALSE;
        }
        return S_OK;
    }

private:
    ~CancelledHelpHandler() = default; // only Release ends it
    // Starts at one, so the reference from new belongs to whoever called newCancelledHelpHandler.
    ULONG references_ = 1;
};
} // namespace

IDispatch* newCancelledHelpHandler() {
    return new CancelledHelpHandler;
}

bool cancelHelpOf(IDispatch* document) {
    if (!document)
        return false;
    IHTMLDocument2* html = nullptr;
    if (FAILED(document->QueryInterface(__uuidof(IHTMLDocument2), reinterpret_cast<void**>(&html))) || !html)
        return false;
    VARIANT handler;
    VariantInit(&handler);
    V_VT(&handler) = VT_DISPATCH;
    V_DISPATCH(&handler) = newCancelledHelpHandler();
    // When put_onhelp fails the result is false, but VariantClear still drops this reference.
    const bool given = SUCCEEDED(html->put_onhelp(handler));
    VariantClear(&handler); // the document holds its own reference
    html->Release();
    return given;
}
