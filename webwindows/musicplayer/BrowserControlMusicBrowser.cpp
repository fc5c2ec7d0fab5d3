// The player's module on Windows: the system's WebBrowser control ("Shell.Explorer.2"), hosted through
// ActiveQt. Qt WebEngine has no mingw build.
#include "webwindows/MusicBrowser.h"
#include "webwindows/musicplayer/CancelledHelp.h"

#include <ActiveQt/QAxObject>
#include <ActiveQt/QAxWidget>
#include <QUrl>
#include <QUuid>

#include <memory>

#include <exdisp.h>
#include <ole2.h>

namespace {
// The same object whatever interface names it: COM compares identities through IUnknown.
bool sameObject(IUnknown* a, IUnknown* b) {
    if (!a || !b)
        return false;
    IUnknown* first = nullptr;
    IUnknown* second = nullptr;
    a->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&first));
    b->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&second));
    const bool same = first && first == second;
    if (first)
        first->Release();
    if (second)
        second->Release();
    return same;
}

// The widget is the browser: deleting it, as its parent does, ends the control with it.
class BrowserControlMusicBrowser : public QAxWidget, public MusicBrowser {
public:
    explicit BrowserControlMusicBrowser(QWidget* parent) : QAxWidget(parent) {}

    bool start() {
        if (!setControl(QStringLiteral("Shell.Explorer.2")))
            return false;
        // No dialogs of the control's own for script errors.
        setProperty("Silent", true);
        // Event arguments come last to first; the cancel flags are passed by reference.
        QObject::connect(this, &QAxBaseWidget::signal, this,
                         [this](const QString& name, int argc, void* argv) { onEvent(name, argc, argv); });
        // Failed calls (say, 刷新 with no page yet) are passed over silently, as on Linux.
        QObject::connect(this, &QAxBaseWidget::exception, this,
                         [](int, const QString&, const QString&, const QString&) {});
        return true;
    }

    QWidget* widget() override { return this; }
    void navigate(const QString& url) override { dynamicCall("Navigate(const QString&)", url); }
    void refresh() override { dynamicCall("Refresh()"); }
    QString currentUrl() const override { return address_; }
    void removeScrollBars() override {
        const std::unique_ptr<QAxObject> document(querySubObject("Document"));
        if (!document)
            return;
        if (const std::unique_ptr<QAxObject> body(document->querySubObject("body")); body)
            body->setProperty("scroll", QStringLiteral("no"));
    }
    void setDocumentCompleteHandler(std::function<void()> handler) override {
        documentComplete_ = std::move(handler);
    }
    // The control draws in this process: there is no renderer of its own to fail.
    void setPageFailureHandler(std::function<void()>) override {}
    // The control keeps its cookies itself, for every program of the user.
    QByteArray cookies() const override { return {}; }
    void takeCookies(const QByteArray&) override {}

private:
    void onEvent(const QString& name, int argc, void* argv) {
        auto* arguments = static_cast<VARIANTARG*>(argv);
        if (name.startsWith(QLatin1String("NewWindow2(")) && argc == 2) {
            *arguments[0].pboolVal = VARIANT_TRUE; // Cancel
        } else if (name.startsWith(QLatin1String("NewWindow3(")) && argc == 5) {
            *arguments[3].pboolVal = VARIANT_TRUE; // Cancel
        } else if (name.startsWith(QLatin1String("BeforeNavigate2(")) && argc == 7) {
            // The address counts from the start of a navigation, as the engine on Linux has it; a page that
            // never loads keeps it.
            if (isTopLevel(arguments[6]))
                address_ = encodedAddress(arguments[5]);
        } else if (name.startsWith(QLatin1String("NavigateComplete2(")) && argc == 2) {
            if (isTopLevel(arguments[1])) // after redirections
                address_ = encodedAddress(arguments[0]);
        } else if (name.startsWith(QLatin1String("DocumentComplete(")) && argc == 2) {
            if (!isTopLevel(arguments[1]))
                return;
            cancelPageHelp();
            if (documentComplete_)
                documentComplete_();
        }
    }

    // Each page is a new document: F1 inside it asks for the browser's help, which the player refuses.
    void cancelPageHelp() {
        IWebBrowser2* browser = nullptr;
        queryInterface(QUuid(__uuidof(IWebBrowser2)), reinterpret_cast<void**>(&browser));
        if (!browser)
            return;
        IDispatch* document = nullptr;
        if (SUCCEEDED(browser->get_Document(&document)) && document) {
            cancelHelpOf(document);
            document->Release();
        }
        browser->Release();
    }

    // Frames navigate and complete too; only the control's own document counts.
    bool isTopLevel(const VARIANTARG& window) const {
        if (V_VT(&window) != VT_DISPATCH)
            return false;
        IUnknown* self = nullptr;
        queryInterface(QUuid(IID_IUnknown), reinterpret_cast<void**>(&self));
        const bool topLevel = sameObject(window.pdispVal, self);
        if (self)
            self->Release();
        return topLevel;
    }

    static QString encodedAddress(const VARIANTARG& url) {
        const VARIANTARG& value = V_VT(&url) == (VT_VARIANT | VT_BYREF) ? *url.pvarVal : url;
        if (V_VT(&value) != VT_BSTR || !value.bstrVal)
            return {};
        return QString::fromLatin1(QUrl(QString::fromWCharArray(value.bstrVal)).toEncoded());
    }

    QString address_; // of the top-level page, percent-encoded
    std::function<void()> documentComplete_;
};
} // namespace

extern "C" Q_DECL_EXPORT MusicBrowser* qh_createMusicBrowser(int interfaceVersion, QWidget* parent) {
    if (interfaceVersion != musicBrowserInterfaceVersion)
        return nullptr;
    // The control needs OLE on this thread. Qt's windows platform has started it already (then this only
    // counts once more); other platforms have not. It stays for the rest of the run, as the module does.
    if (FAILED(OleInitialize(nullptr)))
        return nullptr;
    auto browser = std::make_unique<BrowserControlMusicBrowser>(parent);
    return browser->start() ? browser.release() : nullptr;
}
