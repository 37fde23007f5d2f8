#pragma once

#include "catalogue/CoverFamily.h"
#include "catalogue/CoverLayout.h"
#include "text/PlacedText.h"
#include "text/TextItem.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <array>
#include <optional>

namespace tessaly {

struct CoverType;

// One cover being made: both slot pictures with their information lines and captions, the cover
// type (which gives the family shown in `DType`) and its `CoverLayout`. Every window changes a cover through this
// object; printing, export and the command line read it. Slots are numbered 1 and 2.
class CoverDocument : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QImage& picture(int slot) const { return at(slot).picture; }
    bool hasPicture(int slot) const { return !at(slot).picture.isNull(); }
    const QString& infoLine(int slot) const { return at(slot).infoLine; }
    const QString& caption(int slot) const { return at(slot).caption; }
    // A picture has been opened into the slot (from a file, a scan or an import). A bitmap dropped
    // from another program fills the slot without that, so the slot's own settings and print
    // buttons stay off until a picture is opened.
    bool pictureOpened(int slot) const { return at(slot).opened; }
    // The bytes of the file the picture was opened from, while it is unchanged since; empty for a
    // picture that never was a file or was changed since. A cover file keeps these bytes instead of
    // coding the picture anew, so a saved cover holds the very photo that was opened.
    const QByteArray& pictureSource(int slot) const { return at(slot).source; }
    // A thin frame is drawn round the picture wherever it is shown or printed, at that output's own
    // resolution, so it stays a line however few pixels the picture has.
    bool framed(int slot) const { return at(slot).framed; }
    // A slot's picture with what came with it, so undo can take a change back whole.
    struct PictureState {
        QImage picture;
        QString infoLine;
        bool opened = false;
        bool framed = false;
        QByteArray source;
        // Pixels are compared by identity: a changed picture is always a new image, and the source
        // goes with the picture.
        bool operator==(const PictureState& other) const
        {
            return picture.cacheKey() == other.picture.cacheKey() && infoLine == other.infoLine &&
                   opened == other.opened && framed == other.framed;
        }
    };
    PictureState pictureState(int slot) const;

    // Entry text of the cover type, "" before the first.
    QString coverType() const;
    // The cover type's family; none before the first cover type.
    std::optional<CoverFamily> family() const;
    // The cover type is the paper sleeve, whose panels print as one piece.
    bool paperSleeve() const;
    // Pictures arriving now take the box the BoxAroundCover setting asks for (true before the first
    // cover type).
    bool coverTypeFramed() const;
    const CoverLayout& layout() const { return m_layout; }
    // The faces of slot 1 or 2 for the layout in use, in centimetres from the slot's corner in the
    // slot's own axes: the cover type's, or the template's laid over it, scaled to a size typed
    // since (CoverFaces::forSize); one face over the slot where none are known; none while the
    // slot's size is no number. Printing and the window read them here; they change only with
    // layoutChanged.
    SlotFaces faces(int slot) const;
    // The text items of slot 1 or 2, drawn over its picture.
    const std::vector<TextItem>& texts(int slot) const { return at(slot).texts; }
    // The same with their boxes on the sheet where the layout prints the slot: an item on a face
    // takes that face's box; one on a face the layout does not have (after a change of cover type)
    // takes the whole slot. Items without text are left out.
    std::vector<PlacedText> placedTexts(int slot) const;
    // The same with their boxes measured from the slot's corner instead of the sheet's.
    std::vector<PlacedText> textsInSlot(int slot) const;
    // The box an item of the slot takes, from the slot's corner: its own, its face's, or the whole
    // slot; none while the slot's size is no number.
    std::optional<SlotGeometry> textBox(int slot, const TextItem& item) const;
    // The slot's size in centimetres (magnitudes); none while it is no number.
    std::optional<QSizeF> slotSize(int slot) const;
    // File name of the template laid over the cover type, "" while the cover type's own layout holds.
    const QString& templateName() const { return m_templateName; }
    // 1 for a cover type or template with a single cover (slot 2 is then neither printed nor exported).
    int slotCount() const { return m_slotCount; }

    // A picture that was opened from a file, a scan or an import: picture and information line at
    // once; `source` holds the file's bytes where there was a file.
    void loadPicture(int slot, const QImage& picture, const QString& infoLine, bool framed = false,
                     const QByteArray& source = {});
    // A changed picture (adjusted, turned): the information line and the frame stay, the source goes.
    void setPicture(int slot, const QImage& picture);
    // A bitmap dropped from another program: as it is, unframed; the information line stays.
    void placeBitmap(int slot, const QImage& bitmap);
    // The slot as it starts: no picture, none opened, no source, unframed, no information line.
    void clearPicture(int slot);
    void setInfoLine(int slot, const QString& text);
    void setCaptions(const QString& caption1, const QString& caption2);
    void setFramed(int slot, bool framed);
    void setTexts(int slot, std::vector<TextItem> texts);
    // Puts back a slot's picture as pictureState gave it.
    void restorePicture(int slot, const PictureState& state);
    // A new cover type replaces the whole layout, typed sizes included, and ends any template. The
    // type is one of the catalogue's, which outlives every document.
    void setCoverType(const CoverType& type, const CoverLayout& layout);
    // A template laid over the cover type: its layout and its number of covers; type and family stay.
    void setTemplate(const QString& fileName, const CoverLayout& layout, int slotCount);
    void setLayout(const CoverLayout& layout);
    // Position and printed size of one slot in centimetres, as typed.
    void setSlotGeometry(int slot, const SlotLayout& geometry);

signals:
    void pictureChanged(int slot);
    void infoLineChanged(int slot);
    void captionsChanged();
    void textsChanged(int slot);
    void coverTypeChanged();
    void templateChanged();
    void layoutChanged();

private:
    struct Slot {
        QImage picture;
        QByteArray source;
        QString infoLine;
        QString caption;
        bool opened = false;
        std::vector<TextItem> texts;
        bool framed = false;
    };
    Slot& at(int slot);
    const Slot& at(int slot) const;

    std::array<Slot, 2> m_slots;
    const CoverType* m_type = nullptr;
    QString m_templateName;
    int m_slotCount = 2;
    CoverLayout m_layout;
};

} // namespace tessaly
