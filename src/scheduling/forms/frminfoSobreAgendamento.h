#pragma once
// "Informações sobre o agendamento": who booked and who last changed an appointment, whether the
// patient changed it over the internet, and the reminder messages sent for it. Reads only
// DmClinica->dsInfoConsulta and dsListaControleConsultas, which the opener has opened for the
// appointment (abreInformacoes), and shows the label lbInfoAgendamento the opener sets.
#include "Aberturas.h"

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVariant>

class DatasetGrid;
class QLabel;
class QPushButton;
class QTableView;
class TinfoSobreAgendamento;

namespace frminfoSobreAgendamento {
inline QPointer<TinfoSobreAgendamento> infoSobreAgendamento;
// dsInfoConsulta and dsListaControleConsultas opened for the session clinic's appointment.
void abreInformacoes(qint64 conCodigo);
// The internet line for PelaInternet and its date-time (empty unless "X").
QString textoInternet(const QString &pelaInternet, const QVariant &dataHora);
} // namespace frminfoSobreAgendamento

class TinfoSobreAgendamento : public QDialog
{
    Q_OBJECT

public:
    // The appointment's heading text (lbInfoAgendamento) comes with the opening.
    explicit TinfoSobreAgendamento(const Aberturas::InfoAgendamento &abertura, QWidget *parent = nullptr);

    QLabel *lbInfoAgendamento = nullptr;
    QLabel *lbAgendadoPor = nullptr;
    QLabel *lbAlteradoPor = nullptr;
    QLabel *lbInternet = nullptr;
    QTableView *GrMensagens = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    DatasetGrid *grid = nullptr;
};
