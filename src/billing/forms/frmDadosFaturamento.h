#pragma once
// "Dados Faturamento": a small window that stays on top while the user works in an operator's
// billing portal, showing the portal's address, user and password of dsOperadora's current row
// (the operator chosen on the older lot screen) and copying any of them with a click. Created once
// at start-up; the lot screen shows it, not modal, after opening the portal.
#include <QPointer>
#include <QWidget>

class DataLink;
class ProgramTimer;
class QLabel;
class TDadosFaturamento;

namespace frmDadosFaturamento {
inline QPointer<TDadosFaturamento> DadosFaturamento;
} // namespace frmDadosFaturamento

class TDadosFaturamento : public QWidget
{
    Q_OBJECT

public:
    explicit TDadosFaturamento(QWidget *parent = nullptr);

    QLabel *lbCabecalho = nullptr;
    QLabel *DBText3 = nullptr; // Con_SiteFaturamento
    QLabel *DBText4 = nullptr; // Con_Usuario
    QLabel *DBText5 = nullptr; // Con_Senha
    QLabel *lbMessage = nullptr;
    ProgramTimer *Timer1 = nullptr;

    // A click on a value: copies its field, read from dsOperadora now.
    void DBText3Click();
    void DBText4Click();
    void DBText5Click();
    void Timer1Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void copia(const QString &campo);
    DataLink *link = nullptr;
};
