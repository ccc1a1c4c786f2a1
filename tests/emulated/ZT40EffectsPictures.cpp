// Saves pictures of the ZT40 effects page, for a visual check (not a test):
//   zt40-effects-pictures <folder>
// The page loaded from a workspace (Time unit at 500 ms, ping-pong on the right channel,
// the Live reverb, MUTE FX on): in English at its designed 879 x 574, in Chinese at 1.5
// times that, and in English at its minimum 370 x 270. Then, in English at 879 x 574,
// the BPM unit with a tempo of 120 and both bypasses on.
#include "PictureSetup.h"
#include "app/GlobalFont.h"
#include "app/WorkspaceSubject.h"
#include "models/zt40/ZT40_PrivateWidget1.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// A dark holder around a page, as the window shows it.
std::unique_ptr<QWidget> holder(ZT40_PrivateWidget1* page, QSize size)
{
    auto frame = std::make_unique<QWidget>();
    // With this switched on, Qt fills the frame with its palette's Window colour, which is set
    // just below.
    frame->setAutoFillBackground(true);
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, QColor(31, 31, 31));
    frame->setPalette(palette);
    auto* row = new QHBoxLayout(frame.get());
    row->setContentsMargins(0, 0, 0, 0);
    // The layout makes the page a child of the frame, so whoever owns the frame also owns the
    // page. With the margins at zero, the page fills the whole size asked for.
    row->addWidget(page);
    frame->resize(size);
    return frame;
}

} // namespace

// Writes a workspace file by hand, loads it into three pages of different size and language and
// saves their pictures. The first page is then changed through its setters for a fourth picture.
int main(int argc, char* argv[])
{
    // Moves Qt's standard locations to its test folders. It comes first so that nothing has looked
    // up a path before the switch.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    PictureSetup::loadLooks();
    const QString folder = PictureSetup::folder(argc, argv, QStringLiteral("zt40-effects-pictures"));

    // The folder is removed when this object is destroyed. It is declared ahead of the frames, so
    // it is still there while the pages are being torn down.
    QTemporaryDir scratch;
    WorkspaceSubject& store = WorkspaceSubject::instance();
    store.setWorkspaceInfo(QStringLiteral("ZT40"), scratch.path(), QStringLiteral("ZT40_Pictures_"));
    // The workspace must exist before its path is asked for below, as the values are written
    // straight into its file.
    store.createWorkspace(QStringLiteral("Pictures"));
    {
        // The settings object lives only in this block. Its destructor writes outstanding values
        // to the file, so they are on disk before modifyWorkspace() loads the workspace.
        QSettings settings(store.workspacePath(QStringLiteral("Pictures")), QSettings::IniFormat);
        // The group must equal the name that the pages get from setName() further down; a value is
        // stored as, for example, Effect_Integration/Delay.
        settings.beginGroup(QStringLiteral("Effect_Integration"));
        // Numbers, switches and texts are mixed here, hence the QVariant. The keys are written
        // exactly as listed, so even an odd spelling such as BMPLineEdit has to stay as it is.
        const QList<std::pair<const char*, QVariant>> values{{"Effect_Integration", true},
                                                             {"ChannelName", QStringLiteral("Effect_Integration")},
                                                             {"Input1Level", -12},
                                                             {"Input2Level", 4},
                                                             {"Input1Dial", 30},
                                                             {"Input2Dial", 80},
                                                             {"Delay", 20},
                                                             {"Feedback", 3},
                                                             {"Unit", QStringLiteral("Time")},
                                                             {"Time", 500},
                                                             {"BPM", 40},
                                                             {"BMPLineEdit", 120},
                                                             {"PingPong", true},
                                                             {"Channel", true},
                                                             {"Bypass", false},
                                                             {"ProcessMode", true},
                                                             {"ReverbType", QStringLiteral("Live")},
                                                             {"DryWetLive", 45},
                                                             {"RoomLive", 3},
                                                             {"DecayLive", 9},
                                                             {"WidthLive", 0.55},
                                                             {"MuteFX", true},
                                                             {"SliderFx", -6}};
        for (const auto& value : values)
            settings.setValue(QString::fromLatin1(value.first), value.second);
    }

    struct Shot
    {
        ZT40_PrivateWidget1* page;
        QString language;
        QSize size;
        QString file;
    };
    // The second size is the first one times 1.5: 879 x 1.5 is 1318.5, cut to 1318, and 574 x 1.5
    // is 861.
    const std::vector<std::pair<QString, QSize>> setups{{QStringLiteral("English"), QSize(879, 574)},
                                                        {QStringLiteral("Chinese"), QSize(1318, 861)},
                                                        {QStringLiteral("English"), QSize(370, 270)}};
    // These names run parallel to setups: entry i is the file for setup i, so both lists must keep
    // the same length and order.
    const QStringList files{QStringLiteral("effects-english.png"), QStringLiteral("effects-chinese-1.5.png"),
                            QStringLiteral("effects-minimum.png")};
    // The frames own the pages, while pages holds plain pointers to them in the same order. The
    // pointers stay valid as long as the frames do.
    std::vector<std::unique_ptr<QWidget>> frames;
    std::vector<ZT40_PrivateWidget1*> pages;
    QList<WorkspaceObserver*> observers;
    for (const auto& setup : setups) {
        auto* page = new ZT40_PrivateWidget1(nullptr, QString());
        // All three pages carry the same name on purpose of the shared group: one set of stored
        // values then serves every size and language.
        page->setName(QStringLiteral("Effect_Integration"));
        page->setDefaultName(QStringLiteral("Effect_Integration"));
        page->setFont(GlobalFont::font());
        pages.push_back(page);
        observers << page;
        frames.push_back(holder(page, setup.second));
    }
    // The pages are registered before the workspace is opened, so that a single load reaches all
    // three.
    store.addObservers(observers);
    store.modifyWorkspace(QStringLiteral("Pictures"), WorkspaceSubject::EditMode::SaveAsYouGo);
    for (size_t i = 0; i < pages.size(); ++i) {
        pages[i]->appSettingChanged(QString(), QStringLiteral("Language"), setups[i].first);
        frames[i]->show();
    }

    // The first three pictures are taken after 800 ms in the event loop, before the page is
    // altered below; otherwise the first would show the later state.
    QTimer::singleShot(800, &app, [&] {
        for (size_t i = 0; i < frames.size(); ++i)
            frames[i]->grab().save(folder + QLatin1Char('/') + files.at(int(i)));
        // The first page is the English one at 879 x 574, so the fourth picture has the same size
        // and language as the first and can be compared with it.
        ZT40_PrivateWidget1* page = pages.front();
        page->setUnit(QStringLiteral("BPM"), false);
        page->setTimeText(QStringLiteral("120"));
        page->setDelayBypass(true, false);
        page->setReverbType(QStringLiteral("Bypass"), false, false);
        // The changes above still have to be painted, so the last picture waits another 300 ms.
        // This inner handler uses only main's locals; the page variable of the outer handler no
        // longer exists when it runs. Quitting belongs here, because doing it in the outer handler
        // would end the program before this picture.
        QTimer::singleShot(300, &app, [&] {
            frames.front()->grab().save(folder + QStringLiteral("/effects-bpm-bypass.png"));
            app.quit();
        });
    });
    return app.exec();
}
