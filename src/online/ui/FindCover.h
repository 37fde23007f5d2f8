#pragma once

#include "online/CoverSearch.h"
#include "settings/TextReader.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTreeWidget;

namespace tessaly {

// "Find Cover Online": a search by artist and album or barcode, or by the disc in the drive, lists
// releases with their thumbnails; the one chosen goes onto the cover. Modeless, so the slots can be
// seen to fill. Everything it does runs through the CoverSearch it is given.
class FindCover : public QWidget {
    Q_OBJECT
public:
    FindCover(CoverSearch& search, std::optional<bool> topmost, QWidget* parent = nullptr);

    void setTexts(const TextReader& texts);

    QLabel* SearchLabel;
    QLineEdit* SearchText;
    QPushButton* SearchButton;
    QPushButton* ReadDisc;
    QTreeWidget* Results;
    QCheckBox* TakeTexts;
    QLabel* Message;
    QProgressBar* Progress;
    QPushButton* CancelSearch;
    QPushButton* UseRelease;
    QPushButton* CloseFind;

signals:
    // "Read Disc" was pressed: the controller knows the drive.
    void readDiscAsked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showResults();
    void showThumbnail(int row);
    void askVisibleThumbnails();
    void useSelected();
    void updateState();
    QString text(const char* key, const char* english) const;

    CoverSearch& m_search;
    TextReader m_texts;
};

} // namespace tessaly
