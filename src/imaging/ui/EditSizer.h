#pragma once

#include "settings/WindowTexts.h"

#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tessaly {

class CoverDocument;

// "Edit Cover Size": the printed size and position of one slot in centimetres, typed into the
// layout. Modeless; only Apply and Cancel close it.
class EditSizer : public QWidget {
    Q_OBJECT
public:
    EditSizer(CoverDocument& document, std::optional<bool> topmost, QWidget* parent = nullptr,
              TextReader texts = {});

    // Opening: the slot's title and its four layout texts.
    void load(int slot, const QString& title);

    QLabel* TName;
    QLineEdit* w1;
    QLineEdit* h1;
    QLineEdit* x1;
    QLineEdit* y1;
    QLineEdit* cvrnumber;
    QPushButton* Command1; // Apply
    QPushButton* Command2; // Cancel

private:
    void Command1_Click();
    QString text(const char* key, const char* english) const;

    CoverDocument& m_document;
    TextReader m_texts;
    int m_slot = 0; // the slot loaded; `cvrnumber` shows it
};

} // namespace tessaly
