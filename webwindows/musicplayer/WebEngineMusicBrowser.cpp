#include "webwindows/MusicBrowser.h"
#include "webwindows/musicplayer/CarriedCookies.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>

namespace {
// Cancels the page's help key the way a handler returning false does: the page's own listeners still see
// the key, but it counts as handled, so the engine does not hand it on to the window.
const char cancelHelpKey[] = "window.addEventListener('keydown', function (event) {"
                             "  if (event.key === 'F1') event.preventDefault();"
                             "}, true);";

// The body's scroll="no", and what has that effect in this engine: no overflow on the root and the body, and
// their scroll bars not drawn. Inner scrolling elements (a play list) keep theirs.
const char hideScrollBars[] =
    "(function () {"
    "  var d = document, root = d.documentElement, body = d.body;"
    "  if (!root) return;"
    "  if (body) { body.setAttribute('scroll', 'no'); body.style.overflow = 'hidden'; }"
    "  root.style.overflow = 'hidden';"
    "  if (!d.getElementById('qh-no-scroll-bars')) {"
    "    var style = d.createElement('style');"
    "    style.id = 'qh-no-scroll-bars';"
    "    style.textContent = 'html::-webkit-scrollbar, body::-webkit-scrollbar { display: none; }';"
    "    (d.head || root).appendChild(style);"
    "  }"
    "})();";

class PlayerPage : public QWebEnginePage {
public:
    PlayerPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {
        QWebEngineScript script;
        script.setName(QStringLiteral("cancel-help-key"));
        script.setSourceCode(QString::fromLatin1(cancelHelpKey));
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setWorldId(QWebEngineScript::ApplicationWorld);
        script.setRunsOnSubFrames(true);
        scripts().insert(script);
    }

protected:
    // A link or script that asks for a new window does nothing.
    QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

    // Silent: script errors of the page are nobody's business here.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int,
                                  const QString&) override {}
};

// The view owns its page and the page's profile: when the player closes, both go, and with them the page's
// renderer process, its network state and its memory cache; the next player starts them again. The profile
// keeps nothing on disk, as the engine's default profile does; that one would stay until the program ends.
class WebEngineMusicBrowser : public QWebEngineView, public MusicBrowser {
public:
    explicit WebEngineMusicBrowser(QWidget* parent)
        : QWebEngineView(parent), profile_(new QWebEngineProfile), page_(new PlayerPage(profile_, nullptr)) {
        carryCookiesInto(profile_->cookieStore());
        setPage(page_);
        connect(page(), &QWebEnginePage::loadFinished, this, [this](bool) {
            if (documentComplete_)
                documentComplete_();
        });
        connect(page(), &QWebEnginePage::renderProcessTerminated, this,
                [this](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                    if (status != QWebEnginePage::NormalTerminationStatus && pageFailure_)
                        pageFailure_();
                });
    }

    // A profile must outlive its pages: the engine does not support the other order.
    ~WebEngineMusicBrowser() override {
        stopCarryingCookiesFrom(profile_->cookieStore());
        delete page_; // the view lets go of it, and must not be asked for a page again
        delete profile_;
    }

    QWidget* widget() override { return this; }
    void navigate(const QString& url) override { load(QUrl::fromUserInput(url)); }
    void refresh() override { reload(); }
    QString currentUrl() const override {
        return url().isEmpty() ? QString() : QString::fromLatin1(url().toEncoded());
    }
    void removeScrollBars() override {
        page()->runJavaScript(QString::fromLatin1(hideScrollBars), QWebEngineScript::ApplicationWorld);
    }
    void setDocumentCompleteHandler(std::function<void()> handler) override {
        documentComplete_ = std::move(handler);
    }
    void setPageFailureHandler(std::function<void()> handler) override { pageFailure_ = std::move(handler); }
    QByteArray cookies() const override { return carriedCookies(); }
    void takeCookies(const QByteArray& cookies) override { carryCookies(cookies, profile_->cookieStore()); }

private:
    QWebEngineProfile* profile_;
    PlayerPage* page_;
    std::function<void()> documentComplete_;
    std::function<void()> pageFailure_;
};

// Qt WebEngine ends the whole program when it cannot find its helper process (Debian ships it in a package of
// its own). Looked for where the engine looks: only the path set in QTWEBENGINEPROCESS_PATH if there is one,
// else Qt's program folders and the program's own folder.
bool helperProcessFound() {
    const QString fromEnvironment = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (!fromEnvironment.isEmpty())
        return QFileInfo(fromEnvironment).isFile();
    return !QStandardPaths::findExecutable(QStringLiteral("QtWebEngineProcess"),
                                           {QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath),
                                            QLibraryInfo::path(QLibraryInfo::BinariesPath),
                                            QCoreApplication::applicationDirPath()})
                .isEmpty();
}
} // namespace

extern "C" Q_DECL_EXPORT MusicBrowser* qh_createMusicBrowser(int interfaceVersion, QWidget* parent) {
    if (interfaceVersion != musicBrowserInterfaceVersion || !helperProcessFound())
        return nullptr;
    return new WebEngineMusicBrowser(parent);
}
