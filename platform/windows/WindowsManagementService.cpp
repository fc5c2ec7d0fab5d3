#include "platform/Logging.h"
#include "platform/windows/ComPtr.h"
#include "platform/windows/SystemErrorText.h"
#include "platform/windows/WideText.h"
#include "platform/windows/WindowsBackends.h"
#include "platform/windows/WmiValues.h"

#include <windows.h>

#include <oleauto.h>
#include <wbemcli.h>

namespace {
// A BSTR for the length of a call.
class Bstr {
public:
    explicit Bstr(const std::wstring& text) : text_(SysAllocStringLen(text.data(), UINT(text.size()))) {}
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { SysFreeString(text_); }
    operator BSTR() const { return text_; }

private:
    BSTR text_;
};

// Every property of an object the class defines (not WMI's own __ properties), under its name.
ManagementInstance instanceOf(IWbemClassObject& object) {
    ManagementInstance instance;
    if (FAILED(object.BeginEnumeration(WBEM_FLAG_NONSYSTEM_ONLY)))
        return instance;
    BSTR name = nullptr;
    VARIANT value;
    VariantInit(&value);
    while (object.Next(0, &name, &value, nullptr, nullptr) == WBEM_S_NO_ERROR) {
        instance.properties[asciiLower(utf8FromWide(std::wstring(name, SysStringLen(name))))] =
            managementValueOf(value);
        SysFreeString(name);
        name = nullptr;
        VariantClear(&value);
    }
    object.EndEnumeration();
    return instance;
}

// WMI in the namespace root\cimv2 of this computer, through COM. The connection is made at the first query
// and kept for the run.
class WindowsManagementService : public ManagementService {
public:
    ~WindowsManagementService() override {
        services_.reset();
        if (comStarted_)
            CoUninitialize();
    }

    std::optional<std::vector<ManagementInstance>> instancesOf(const std::string& className) override {
        if (!connect())
            return std::nullopt;
        // Read once, front to back: the service may hand out objects while it still finds more.
        const long flags = WBEM_FLAG_RETURN_IMMEDIATELY | WBEM_FLAG_FORWARD_ONLY;
        ComPtr<IEnumWbemClassObject> objects;
        HRESULT result;
        if (asciiLower(className) == "win32_computersystem") {
            // The computer itself is read as all instances of its class.
            result =
                services_->CreateInstanceEnum(Bstr(wideFromUtf8(className)), flags, nullptr, objects.put());
        } else {
            result = services_->ExecQuery(Bstr(L"WQL"), Bstr(L"Select * from " + wideFromUtf8(className)),
                                          flags, nullptr, objects.put());
        }
        if (FAILED(result) || !objects) {
            qCWarning(lcDetection, "WMI query of %s: %s", className.c_str(), systemErrorText(result).c_str());
            return std::nullopt;
        }
        std::vector<ManagementInstance> instances;
        for (;;) {
            ComPtr<IWbemClassObject> object;
            ULONG returned = 0;
            result = objects->Next(LONG(WBEM_INFINITE), 1, object.put(), &returned);
            if (FAILED(result)) { // an unknown class fails here, at the first object
                qCWarning(lcDetection, "WMI %s: %s", className.c_str(), systemErrorText(result).c_str());
                return std::nullopt;
            }
            if (returned == 0)
                break;
            instances.push_back(instanceOf(*object.get()));
        }
        // Only an empty answer needs the class itself asked for: asking first costs a second round trip per
        // class, and under wine a second reading of the class's devices (a quarter of a second for the
        // graphics card's).
        if (instances.empty() && !classExists(className)) {
            qCWarning(lcDetection, "WMI has no class %s", className.c_str());
            return std::nullopt;
        }
        qCDebug(lcDetection, "%s: %zu found", className.c_str(), instances.size());
        return instances;
    }

private:
    // A query of a class that does not exist may only find nothing; asked for the class itself, the service
    // says it has none.
    bool classExists(const std::string& className) {
        ComPtr<IWbemClassObject> definition;
        return SUCCEEDED(
            services_->GetObject(Bstr(wideFromUtf8(className)), 0, nullptr, definition.put(), nullptr));
    }

    bool connect() {
        if (services_)
            return true;
        if (!triedCom_) {
            triedCom_ = true;
            // The toolkit has usually started COM on this thread already; then this only counts one more
            // user.
            const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
            comStarted_ = SUCCEEDED(started);
            // The process-wide security WMI asks for; refused harmlessly when the process has set it already.
            CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT,
                                 RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE, nullptr);
        }
        ComPtr<IWbemLocator> locator;
        HRESULT result = CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                          reinterpret_cast<void**>(locator.put()));
        if (FAILED(result))
            return connectFailed("CoCreateInstance(WbemLocator)", result);
        ComPtr<IWbemServices> services;
        result = locator->ConnectServer(Bstr(L"root\\cimv2"), nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                        services.put());
        if (FAILED(result))
            return connectFailed("ConnectServer(root\\cimv2)", result);
        // Calls are made as this user, who may see what WMI shows any user.
        result = CoSetProxyBlanket(services.get(), RPC_C_AUTHN_WINNT, RPC_C_AUTHZ_NONE, nullptr,
                                   RPC_C_AUTHN_LEVEL_CALL, RPC_C_IMP_LEVEL_IMPERSONATE, nullptr, EOAC_NONE);
        if (FAILED(result))
            return connectFailed("CoSetProxyBlanket", result);
        services_ = std::move(services);
        return true;
    }

    static bool connectFailed(const char* step, HRESULT result) {
        qCWarning(lcDetection, "cannot reach WMI: %s: %s", step, systemErrorText(result).c_str());
        return false;
    }

    bool triedCom_ = false;
    bool comStarted_ = false;
    ComPtr<IWbemServices> services_;
};
} // namespace

std::shared_ptr<ManagementService> makeWindowsManagementService() {
    return std::make_shared<WindowsManagementService>();
}
