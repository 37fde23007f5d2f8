/*
 * Fetches the update description into Update.bin with Updater, then reads it back and lists one
 * entry if it offers something for the running version. Checking that entry and pressing Install
 * reads the same file again, downloads the installer to Temp/Install.exe with Downloader, verifies
 * it against the signature text from the description, starts it detached and ends the program
 * through m_exit. The file on disk, FilName and m_signatureText carry state from one step to the
 * next. load() must be called after construction to start the check. Every failure goes through
 * fail().
 */
#include "online/ui/LUpdate.h"

#include "base/ProgramFolder.h"
#include "ui/WindowChrome.h"
#include "ui/WindowLook.h"
#include "base/StatusText.h"
#include "online/Download.h"
#include "online/UpdateDescription.h"
#include "settings/RuntimeTexts.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>

namespace tessaly {

namespace {

// The form has a fixed size and every control's geometry is computed from it; for example, the
// list is Width - 16 = 384 px wide.
constexpr int Width = 400;
constexpr int Height = 250;

// Plain-text format makes server or translated text show literally, never as markup.
QLabel* centred(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignCenter);
    l->setGeometry(geometry);
    return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setGeometry(geometry);
    return b;
}

// Yields nothing when the file cannot be opened or when the parse result holds an error instead of
// an UpdateDescription. Both checkForUpdate and install read through here, so the two always see
// the stored file.
std::optional<UpdateDescription> readDescription(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    auto result = UpdateDescription::read(file.readAll());
    if (auto* description = std::get_if<UpdateDescription>(&result))
        return std::move(*description);
    return std::nullopt;
}

} // namespace

LUpdate::LUpdate(const ProgramFolder& folder, const QUrl& descriptionAddress, InstallerSignature signature,
                 std::optional<bool> topmost, QWidget* mainWindow, TextReader texts)
    : QWidget(nullptr)
    , m_folder(folder)
    , m_address(descriptionAddress)
    , m_signature(std::move(signature))
    , m_mainWindow(mainWindow)
    , m_texts(std::move(texts))
    , m_exit([] { QCoreApplication::exit(0); })
{
    // The controls must exist before the connects below, which use Updater, Downloader and the
    // buttons as senders.
    setupForm();
    WindowChrome::frame(this, topmost);
    WindowChrome::closeOnEscape(this);
    WindowLook::centreOnScreen(this);
    connect(Command1, &QPushButton::clicked, this, &LUpdate::install);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Only the byte count is used; the label changes once data actually starts arriving.
    connect(Updater, &Download::progress, this, [this](qint64 received) {
        if (received > 0)
            Label1->setText(text("UpdateReceivingInfo", "Receiving Update Info...."));
    });
    connect(Updater, &Download::finished, this, &LUpdate::checkForUpdate);
    connect(Updater, &Download::failed, this, [this](const RuntimeError& error) {
        fail(error, text("UpdateCheckFailed", "The check for updates failed."));
    });
    connect(Downloader, &Download::progress, this, &LUpdate::showProgress);
    connect(Downloader, &Download::finished, this, &LUpdate::installerReceived);
    connect(Downloader, &Download::failed, this, [this](const RuntimeError& error) {
        fail(error, text("UpdateDownloadFailed", "The download failed. Nothing was installed."));
    });
}

void LUpdate::setupForm()
{
    WindowLook::setUp(this, "LUpdate", Width, Height);
    // Closing destroys the window, so anyone holding it must use a guarded pointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(text("LiveUpdateTitle", "Live Update"));
    Picture1 = WindowLook::banner(this, "Picture1", {0, 0, Width, 72}, m_texts);
    QFont bold = WindowLook::arial(9.75);
    bold.setBold(true);
    // The two labels are children of the 72 px banner, so they are drawn over it at y 28 and 50.
    Label1 = centred(Picture1, "Label1", text("UpdateConnectingServer", "Connecting To TSY Server"), {0, 28, Width, 20});
    Label1->setFont(bold);
    Label2 = centred(Picture1, "Label2", QString(), {0, 50, Width, 18});
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setGeometry(8, 80, Width - 16, 100);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(8, 186, Width - 16, 18);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    // How an update ended short of the installer, where the bar was.
    Outcome = centred(this, "Outcome", QString(), {8, 182, Width - 16, 30});
    Outcome->setWordWrap(true);
    Outcome->hide();
    Command1 = button(this, "Command1", text("UpdateInstall", "Install Update/s"), {Width - 208, 214, 110, 26});
    // Enabled only once a description has arrived.
    Command1->setEnabled(false);
    Command2 = button(this, "Command2", text("Cancel", "Cancel"), {Width - 92, 214, 84, 26});
    // This hidden field holds the installer's file name. installerFile() reads it, so install sets
    // it before any use.
    FilName = new QLineEdit(this);
    FilName->setObjectName(QStringLiteral("FilName"));
    FilName->hide();
    Updater = new Download(this);
    Updater->setObjectName(QStringLiteral("Updater"));
    // A damaged description is never stored: no Update.bin stays behind.
    Updater->setBodyCheck(&UpdateDescription::check);
    Downloader = new Download(this);
    Downloader->setObjectName(QStringLiteral("Downloader"));
}

QString LUpdate::text(const char* key, const char* english) const
{
    // The English text is used when the language has no entry for the key.
    return WindowTexts::orDefault(m_texts, QLatin1String(key), QLatin1String(english));
}

QString LUpdate::descriptionFile() const
{
    return m_folder.file(QStringLiteral("Update.bin"));
}

QString LUpdate::installerFile() const
{
    return m_folder.file(QStringLiteral("Temp/") + FilName->text());
}

void LUpdate::load()
{
    // Removing the old description means a failed fetch cannot leave a stale file for
    // checkForUpdate or install to read. Temp is created for the installer download.
    QFile::remove(descriptionFile());
    m_folder.makeSubfolder(QStringLiteral("Temp"));
    List1->clear();
    Label1->setText(text("UpdateConnecting", "Connecting TSY To Server..."));
    Label2->clear();
    Outcome->hide();
    // The description is capped at DescriptionLimit, 1 MiB.
    Updater->start(m_address, descriptionFile(), DescriptionLimit);
}

void LUpdate::checkForUpdate()
{
    // The button is enabled first and disabled again below when nothing is offered.
    Command1->setEnabled(true);
    Label1->setText(RuntimeTexts::translate(QStringLiteral("Ready..."), m_texts));
    const std::optional<UpdateDescription> description = readDescription(descriptionFile());
    // If the file is unreadable or damaged, or offers nothing for the running version, control
    // falls through to "No Updates Found".
    const std::optional<QString> entry =
        description ? description->offer(UpdateDescription::runningVersion()) : std::nullopt;
    if (entry) {
        // At most one entry is added per check, and load clears the list first, so the count shown
        // below is 1.
        auto* item = new QListWidgetItem(*entry, List1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        Label1->setText(text("UpdateCheckToInstall", "Please Check The Update/s To Install"));
        Label2->setText(text("UpdatesAvailable", "%1 Update Item/s Available For Download..").arg(List1->count()));
        return;
    }
    Label2->setText(text("UpdateNoneFound", "No Updates Found At This Time"));
    Label1->setText(RuntimeTexts::translate(QStringLiteral("Ready....."), m_texts));
    Command1->setEnabled(false);
}

void LUpdate::install()
{
    // A missing or damaged Update.bin makes Install do nothing.
    const std::optional<UpdateDescription> description = readDescription(descriptionFile());
    if (!description)
        return;
    QListWidgetItem* chosen = nullptr;
    // Stops at the first checked item whose text equals the description's own text. Each visited
    // item becomes current on the way. With nothing checked, the method returns without
    // downloading.
    for (int i = 0; i < List1->count() && !chosen; ++i) {
        QListWidgetItem* item = List1->item(i);
        List1->setCurrentItem(item);
        if (item->checkState() == Qt::Checked && item->text() == description->description)
            chosen = item;
    }
    if (!chosen)
        return;
    FilName->setText(QStringLiteral("Install.exe"));
    // Removes any earlier installer so an old file is not left in place of the new download.
    QFile::remove(installerFile());
    // Kept now because installerReceived runs only after the download, when it needs this text.
    m_signatureText = description->signature;
    Command1->setEnabled(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    Label1->setText(text("UpdateReceiving", "Receiving") + QLatin1Char(' ') + chosen->text());
    Label2->clear();
    Outcome->hide();
    // The installer is capped at InstallerLimit, 1 GiB.
    Downloader->start(QUrl(description->location), installerFile(), InstallerLimit);
}

void LUpdate::showProgress(qint64 received, qint64 total)
{
    // A negative total (length unknown) gives the range 0–0, which QProgressBar draws as a busy
    // indicator. A zero total gives 0–1.
    if (total <= 0) {
        // No length named: a busy bar instead of a measure.
        ProgressBar1->setRange(0, total == 0 ? 1 : 0);
        return;
    }
    // The size limit keeps both within the bar's int range.
    ProgressBar1->setRange(0, int(total));
    ProgressBar1->setValue(int(received));
    // For example, 512 of 2048 bytes shows "25.00% Complete", with the locale's decimal separator.
    Label2->setText(text("UpdateProgress", "%1% Complete - Please Wait")
                        .arg(QLocale().toString(100.0 * double(received) / double(total), 'f', 2)));
}

void LUpdate::installerReceived()
{
    const QString installer = installerFile();
    // verify yields an error when it refuses the file and nothing when it accepts it. A refused
    // file is deleted so no unverified installer stays in Temp.
    if (const std::optional<RuntimeError> refused = m_signature.verify(installer, m_signatureText)) {
        QFile::remove(installer);
        // A mismatch gets its own message; any other error means the file could not be checked at
        // all.
        fail(*refused, refused->number == Err::BadSignature
                           ? text("UpdateRefused",
                                  "The download was refused: its signature does not match. Nothing was installed.")
                           : text("UpdateNotChecked", "The download could not be checked. Nothing was installed."));
        return;
    }
    // Owner read, write and execute let the file be run where an execute bit is needed.
    QFile::setPermissions(installer, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Detached, so the installer keeps running after this program exits. It runs in Temp as its
    // working directory.
    if (!QProcess::startDetached(installer, {}, m_folder.file(QStringLiteral("Temp")))) {
        fail(RuntimeError::of(Err::PathFileAccess),
             text("UpdateNotStarted", "The installer could not be started. Nothing was installed."));
        return;
    }
    // Reached only once the installer has started; by default this quits the application with code
    // 0.
    m_exit();
}

// Every end short of a running installer says what happened; no bar or "Please Wait" is left behind.
void LUpdate::fail(const RuntimeError& error, const QString& outcome)
{
    // The error's status text goes to Label1 and the meaning for the update to Outcome.
    Label1->setText(RuntimeTexts::translate(StatusText::onlineError(error), m_texts));
    Label2->clear();
    ProgressBar1->hide();
    Outcome->setText(outcome);
    Outcome->show();
    // Another try is possible once an update was offered.
    Command1->setEnabled(List1->count() > 0);
}

void LUpdate::closeEvent(QCloseEvent* event)
{
    // Stops both transfers so no finished or failed signal reaches a window being closed. The main
    // window, set aside on opening, is restored.
    Updater->abort();
    Downloader->abort();
    if (m_mainWindow)
        m_mainWindow->showNormal();
    QWidget::closeEvent(event);
}

} // namespace tessaly
