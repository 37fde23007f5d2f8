#pragma once

#include <QObject>

namespace tessaly {

class CoverDocument;
struct ModeContext;
struct ModeForm;

// Shows the cover document and the status line on the main window: slot pictures, information
// lines, captions and the family label follow the document's signals, and every control that
// may be off takes its state from updateActions.
class DocumentView : public QObject {
    Q_OBJECT
public:
    DocumentView(const ModeContext& context, QObject* parent);

    // While a job prints, the window offers no second one.
    void setPrinting(bool printing);

private:
    void updateActions();
    void showTexts(int slot);
    void showFaces();

    const ModeForm& m_form;
    const CoverDocument& m_document;
    bool m_printing = false;
};

} // namespace tessaly
