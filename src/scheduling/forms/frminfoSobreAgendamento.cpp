/*
 * Shows who booked and last changed an appointment, and the messages sent for it. The opener calls
 * abreInformacoes first, which loads two shared datasets for the appointment, and then creates the
 * dialog, which only reads them. The labels are filled once in the constructor, while the grid is
 * bound to the message dataset.
 */
#include "frminfoSobreAgendamento.h"

#include "DatasetTableModel.h"
#include "DmClinicaDados.h"
#include "Guarded.h"
#include "Session.h"
#include "myProcsNumeros.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// Both queries take the same two parameters, so one loop closes, sets and reopens them. It must
// run before the dialog is created, since the constructor does not open anything.
void frminfoSobreAgendamento::abreInformacoes(qint64 conCodigo)
{
    // The casts give both entries one type, which a braced list in a range-for needs.
    for (Dataset *ds : {static_cast<Dataset *>(DmClinica->dsInfoConsulta),
                        static_cast<Dataset *>(DmClinica->dsListaControleConsultas)}) {
        ds->close();
        ds->setParam(QStringLiteral("pCliID"), Session.cliId());
        ds->setParam(QStringLiteral("pConCodigo"), conCodigo);
        ds->open();
    }
}

// Spaces around the mark are ignored but case counts: " X " gives the sentence with the date,
// while "x" or a blank gives an empty text.
QString frminfoSobreAgendamento::textoInternet(const QString &pelaInternet, const QVariant &dataHora)
{
    if (pelaInternet.trimmed() != QLatin1String("X"))
        return {};
    return QStringLiteral("A situação da consulta foi alterada pelo paciente na data: ")
           + myProcs::TextoExibicao(dataHora);
}

TinfoSobreAgendamento::TinfoSobreAgendamento(const Aberturas::InfoAgendamento &abertura, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TinfoSobreAgendamento"));
    setWindowTitle(QStringLiteral("Informações sobre o agendamento"));
    // Takes any widget type and returns it unchanged, so the result can be assigned straight to
    // the typed member.
    auto named = [](auto *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    auto *titulo = new QLabel(QStringLiteral("INFORMAÇÕES SOBRE O AGENDAMENTO"), this);
    QFont f = titulo->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    titulo->setFont(f);
    // This text comes from the opener and not from a dataset, so it shows even when the
    // appointment's row was not found.
    lbInfoAgendamento = named(new QLabel(abertura.lbInfoAgendamento, this), "lbInfoAgendamento");
    lbAgendadoPor = named(new QLabel(this), "lbAgendadoPor");
    lbAlteradoPor = named(new QLabel(this), "lbAlteradoPor");
    lbInternet = named(new QLabel(this), "lbInternet");
    GrMensagens = named(new QTableView(this), "GrMensagens");
    btnFechar = named(new QPushButton(QStringLiteral("Fechar"), this), "btnFechar");

    auto *dados = new QFormLayout;
    dados->addRow(QStringLiteral("Agendamento para:"), lbInfoAgendamento);
    dados->addRow(QStringLiteral("Agendado por:"), lbAgendadoPor);
    dados->addRow(QStringLiteral("Alterado por último:"), lbAlteradoPor);
    dados->addRow(QStringLiteral("Foi confirmada ou cancelada pela internet:"), lbInternet);
    auto *fim = new QHBoxLayout;
    fim->addStretch(1);
    fim->addWidget(btnFechar);
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(titulo);
    principal->addLayout(dados);
    principal->addWidget(
        new QLabel(QStringLiteral("Informações sobre as mensagens enviadas para este agendamento"), this));
    principal->addWidget(GrMensagens, 1);
    principal->addLayout(fim);

    Dataset *info = DmClinica->dsInfoConsulta;
    // With the dataset closed or without a row, the three labels simply stay blank.
    if (info->isOpen() && !info->isEmpty()) {
        lbAgendadoPor->setText(info->value(QStringLiteral("FunNomeIncluiu")).toString());
        lbAlteradoPor->setText(info->value(QStringLiteral("FunNomeAlterou")).toString());
        lbInternet->setText(
            frminfoSobreAgendamento::textoInternet(info->value(QStringLiteral("PelaInternet")).toString(),
                                                   info->value(QStringLiteral("PelaInternetDataHora"))));
    }
    // The grid shows whatever appointment the shared dataset was last opened for.
    grid = new DatasetGrid(GrMensagens, DmClinica->dsListaControleConsultas, this);
    grid->setColumns({{QStringLiteral("Con_Codigo"), QStringLiteral("Código Consulta")},
                      {QStringLiteral("Con_CstDataHoraEnvia"), QStringLiteral("Hora Enviada"), 150},
                      {QStringLiteral("Con_DataHoraRecebida"), QStringLiteral("Hora Recebida"), 150},
                      {QStringLiteral("Con_DescricaoRespostas"), QStringLiteral("Resposta Resumida"), 300}});
    // The dialog only informs, so closing it always ends as a rejection.
    Forms::connectHandler(btnFechar, &QPushButton::clicked, this, [this] { reject(); });
    resize(760, 420);
}
