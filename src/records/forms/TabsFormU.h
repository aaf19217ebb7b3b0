#pragma once
#include <QDialog>
#include <QList>
#include <QString>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "RichEditAttributes.h"

class QAction;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

// The tab-stops dialog of the rich-text editor and the measurement-unit routines that turn
// typed positions into points and back.
namespace TabsFormU {

enum TMeasurementUnit { mtInches, mtCentimeters, mtMillimeters, mtPoints, mtPicas };

inline const std::array<QString, 5> CMeasurementUnitStr = {
    QStringLiteral("in"), QStringLiteral("cm"), QStringLiteral("mm"), QStringLiteral("pt"), QStringLiteral("pi")};
inline const std::array<QString, 5> CMeasurementUnitLongStr = {
    QStringLiteral("Inches"), QStringLiteral("Centimeters"), QStringLiteral("Millimeters"),
    QStringLiteral("Points"), QStringLiteral("Picas")};
inline constexpr int CPointsPerInch = 72;
inline constexpr double CPointsPerMM = 2.83464567;
inline constexpr int CPointsPerPica = 12;
inline constexpr TMeasurementUnit CInitialMeasurementUnit = mtCentimeters;
inline constexpr int CMaxDigits = 2;
inline constexpr std::array<double, 2> CEpsilons = {0.05, 0.005}; // indexed from 1 in the text: [1] = 0.05

// Value in Unit to whole points (halves to even). Throws AppError "Invalid measurement unit".
int MeasurementUnitToPoints(double value, int unit);
// Points to a value in Unit, not rounded. Throws AppError "Invalid measurement unit".
double PointsToMeasurementUnit(int points, int unit);
// "in", "cm", "mm", "pt", "pi", ignoring case.
bool StrToMeasurementUnit(const QString &text, TMeasurementUnit &unit);
// A decimal number in the user's locale (its decimal separator).
bool TryStrToFloat(const QString &text, double &value);
// Typed text, with an optional unit abbreviation at its end, to whole points. Throws AppError
// "This is not a valid tab stop." when the number is not one.
int TextToPosition(const QString &text, TMeasurementUnit defaultUnit);
// Decimals (0 to CMaxDigits) needed to show Value.
int DigitsNeeded(double value);
// Points shown in Unit: "1,52 cm".
QString PositionToText(int points, TMeasurementUnit unit);

// One tab stop while the dialog is open. Positions are measured from the left edge of the
// text, as the paragraph's stops are (whatever its indents).
struct TTabObj
{
    TTabObj(int position, int alignment, int leader)
        : FPosition(position), FAlignment(alignment), FLeader(leader), FExact(position) {}
    TTabObj(double exact, int alignment, int leader)
        : FPosition(int(std::lround(exact))), FAlignment(alignment), FLeader(leader), FExact(exact) {}
    int FPosition;
    int FAlignment; // RtfFormat::TabKind
    int FLeader;    // RtfFormat::TabLeader
    // The paragraph's own position (points, to the twip) of a stop it brought: written back
    // as it was, so a stop the dialog did not move keeps its place to the twip.
    double FExact;
};

class TTabsForm : public QDialog
{
    Q_OBJECT
public:
    explicit TTabsForm(QWidget *parent = nullptr);
    ~TTabsForm() override;

    void SetTabs(const QList<RtfFormat::TabStop> &tabs);
    QList<RtfFormat::TabStop> GetTabs() const;

    void SetTabStop();
    void ClearTabStop();
    void ClearAllTabStops();
    void GotoTab(int index);
    void SelectTab(int index);
    bool FindTab(int position, int &index) const;
    int GetTabAlignment() const;
    void SetTabAlignment(int value);
    int GetTabLeader() const;
    void SetTabLeader(int value);
    void UpdateLeader();
    void UpdateMeasurementUnits();
    TMeasurementUnit measurementUnit() const { return FMeasurementUnit; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Init();
    void FillMeasurementUnits();
    void IsTabStopFilled();
    void RepaintList();
    int selectedIndex() const;

    std::vector<std::unique_ptr<TTabObj>> FTabs;
    std::array<QRadioButton *, 6> FLeaderObjs{}; // by leader; slot 4 (thick) has no button
    std::array<QRadioButton *, 5> FAlignmentObjs{};
    TMeasurementUnit FMeasurementUnit = CInitialMeasurementUnit;

    QLineEdit *edtTabStopPosition = nullptr;
    QListWidget *lsbTabStopPositions = nullptr;
    QComboBox *cmbMeasurementUnits = nullptr;
    QAction *actSet = nullptr;
    QAction *actClear = nullptr;
    QAction *actClearAll = nullptr;
    QAction *actOK = nullptr;
    QAction *actCancel = nullptr;
};

// Edits the paragraph's tab stops in the dialog; true when the user chose OK (the stops are
// then written back), false otherwise (the paragraph is left as it was).
bool FormatTabs(RichEdit::TParaAttributes &paragraph);

} // namespace TabsFormU
