#pragma once

#include "acquire/ImportChoice.h"
#include "acquire/ImportTexts.h"
#include "acquire/RemovableDrives.h"

#include <QWidget>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tessaly {

class CoverSlots;
class PictureButton;
class PictureSearch;

// "Import From": finds the pictures on cameras, memory cards and chosen folders and hands one
// for each slot to the main window's cover. The main window is hidden while this one is open.
class IMPO : public QWidget {
    Q_OBJECT
public:
    // Shows the main window again and returns its cover's slots; called once, when this window ends.
    using MainWindowFactory = std::function<CoverSlots*()>;

    IMPO(ImportTexts texts, RemovableDrives drives, MainWindowFactory reopenMainWindow,
         QWidget* parent = nullptr);

    // Captions, the device list and the first search, before the window is shown.
    void load();
    void setFamily(CoverFamily family);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QGroupBox* Frame1;
    QListWidget* List1;
    QListWidget* List2;
    QLabel* selfile;
    QFrame* bkground;
    QLabel* Image1;
    // Hidden: they show the chosen files and the family; what the window does comes from the
    // import choice and the family it was given, never from them.
    QLineEdit* p1;
    QLineEdit* p2;
    QLabel* DTypeA;
    PictureButton* cp;
    PictureButton* mp;

    static constexpr QSize PreviewSize{281, 209};

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setupForm();
    void listDevices();
    void searchDevices();
    void browse();
    void refresh();
    void startSearch(const QStringList& folders);
    void showPicture(QListWidgetItem* item);
    void importAs(int slot);
    void handOver();
    void showError(int number, const QString& description);

    ImportTexts m_texts;
    CoverFamily m_family = CoverFamily::DVD;
    RemovableDrives m_drives;
    MainWindowFactory m_reopenMainWindow;
    ImportChoice m_choice;
    PictureSearch* m_search;
    bool m_mainWindowBack = false;
};

} // namespace tessaly
