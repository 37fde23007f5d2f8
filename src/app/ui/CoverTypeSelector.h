#pragma once

#include <QObject>

class QComboBox;
class QMainWindow;

namespace tessaly {

class CoverDocument;
class SettingsFile;
struct CoverType;
struct ModeContext;
struct ModeForm;

// The cover type list and the CD/DVD quick choice: a chosen type arranges the slots on the window
// and gives the document its type, family, captions and layout.
class CoverTypeSelector : public QObject {
    Q_OBJECT
public:
    CoverTypeSelector(const ModeContext& context, QObject* parent);

    // Fills the list with the catalogue and shows the start text.
    void fillCatalogue();
    // Lays out the type stored as `LastTemplateUsed`, or the DVD type the box starts with.
    void reselectLast();
    void ApplyCoverType();
    // Arranges the window for the cover the document holds, after it was replaced whole.
    void showDocument();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void quickSelect();
    void select(const QString& entry);
    // Slot pictures, their buttons, the divider and the spine guide where the cover type has them.
    void arrange(const CoverType& type);
    // The template while one is laid over the type, else the type.
    void showCurrent();

    QMainWindow& m_window;
    const ModeForm& m_form;
    CoverDocument& m_document;
    SettingsFile& m_settings;
    QComboBox& m_coverType;
    // Compared, never called: the filter still sees events while the combo box is destroyed.
    const QObject* m_editField = nullptr;
};

} // namespace tessaly
