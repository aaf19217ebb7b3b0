#pragma once
// "Informe a Data": opened with the proposed date; the caller may limit the date box's range
// (Dateedit) before showing, and reads escolha() back: the chosen date (DataInf), or no value when
// the user closed the dialog. A proposal that is not a date opens the box on today, within the range.
#include <QDate>
#include <QDialog>
#include <QString>

#include <optional>

class QDateEdit;

namespace frmInformarData {
QString formatoCurto(); // "dd/MM/yyyy", the date as the guides' change log writes it
} // namespace frmInformarData

class TInformarData : public QDialog
{
public:
    explicit TInformarData(const QDate &proposta, QWidget *parent = nullptr);
    QDateEdit *Dateedit = nullptr;
    const std::optional<QDate> &escolha() const { return m_escolha; }
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void selecionar();
    QDate m_proposta;
    std::optional<QDate> m_escolha;
};
