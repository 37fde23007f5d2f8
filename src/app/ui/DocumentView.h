#pragma once

#include <QObject>

namespace tessaly {

struct ModeContext;

// Shows the cover document and the status line on the main window: slot pictures, information
// lines, captions, the family label and the slot buttons follow the document's signals.
class DocumentView : public QObject {
    Q_OBJECT
public:
    DocumentView(const ModeContext& context, QObject* parent);
};

} // namespace tessaly
