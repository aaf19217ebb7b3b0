#pragma once
// "Informe a Data": the caller sets DataInf to a date in the short date format ("dd/MM/yyyy"),
// may limit the date box's range (Dateedit) before showing, and reads DataInf back: the chosen
// date as short-date text, or the empty text when the user closed the dialog. A DataInf that is
// not a date opens the box on today, within the range.
#include <QDialog>
#include <QString>

class QDateEdit;

namespace frmInformarData {
inline QString DataInf;
QString formatoCurto(); // "dd/MM/yyyy"
} // namespace frmInformarData

class TInformarData : public QDialog
{
public:
    explicit TInformarData(QWidget *parent = nullptr);
    QDateEdit *Dateedit = nullptr;
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void selecionar();
};
