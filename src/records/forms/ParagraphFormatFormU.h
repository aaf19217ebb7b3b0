#pragma once
#include <QDialog>

#include "RichEditAttributes.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QButtonGroup;

// The paragraph dialog of the rich-text editor: indents, alignment and spacing of the
// paragraph at the caret (or of the selected paragraphs), in whole points. OK writes back only
// what the user changed: the rest of each paragraph's format stays as it was.
namespace ParagraphFormatFormU {

class TParagraphFormatForm : public QDialog
{
    Q_OBJECT
public:
    explicit TParagraphFormatForm(QWidget *parent = nullptr);

    void SetAttr(const RichEdit::TParaAttributes &paragraph);
    void GetAttr(RichEdit::TParaAttributes &paragraph) const;

private:
    void FormCreate();

    QGroupBox *IndentBox = nullptr;
    QSpinBox *LeftIndent = nullptr;
    QSpinBox *RightIndent = nullptr;
    QSpinBox *FirstIndent = nullptr;
    QGroupBox *Alignment = nullptr;
    QButtonGroup *AlignmentItems = nullptr;
    QGroupBox *SpacingBox = nullptr;
    QSpinBox *SpaceBefore = nullptr;
    QSpinBox *SpaceAfter = nullptr;
    QSpinBox *LineSpacing = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

    // The paragraph's own alignment, and whether the user chose an item since: a justified
    // paragraph shows as "Centro" but stays justified unless an item is chosen.
    int m_alignmentShown = 0;
    bool m_alignmentChosen = false;
    // What SetAttr put in each box: GetAttr writes back only a box whose value differs, so
    // a paragraph keeps what the boxes cannot show (a double or multiple spacing rule, a
    // fraction of a point) and each selected paragraph keeps its own values.
    struct Shown
    {
        int left = 0, right = 0, first = 0, before = 0, after = 0, line = 0;
    };
    Shown m_shown;
};

// Edits the paragraph in the dialog; true when the user chose OK (the attributes are then
// written back), false otherwise (the paragraph is left untouched).
bool FormatParagraph(RichEdit::TParaAttributes &paragraph);

} // namespace ParagraphFormatFormU
