#include "frmAgendaConsultaHorarios.h"

#include "frmAbreAgenda.h"
#include "frmAgendaConsulta.h"
#include "frmAgendaConsultaAcoes.h"
#include "frmAgendamentoSessoes.h"

#include "Clock.h"
#include "DataBindings.h"
#include "DmClinicaDados.h"
#include "FormOpening.h"
#include "Guarded.h"
#include "Session.h"
#include "meusProcedimentos.h"

#include <QCalendarWidget>
#include <QLineEdit>

#include <memory>

using AgendaAcoesUi::ConexaoDaAcao;
using AgendaMenu::Item;

namespace {

// The generation form rewrites dsMedicos and leaves it on the doctor chosen there; the agenda's
// doctor becomes its current row again, so what follows (a booking reading the doctor's
// specialties and operators) reads the agenda's doctor.
void devolveMedicos(TAgendaConsulta &agenda)
{
    const qint64 medId = agenda.medicoEscolhido();
    ConexaoDaAcao conexao(Agenda::Acao::Leitura);
    meusProcedimentos::CarregaTabelaMedicoLkp();
    if (medId != 0)
        DmClinica->dsMedicos->locate(QStringLiteral("Med_ID"), medId);
}

void editarAgenda(TAgendaConsulta &agenda)
{
    TAgendaConsulta::PausaAtualizacao pausa(agenda);
    DmClinica->dsGeraAgenda->close();
    auto form = std::make_unique<TAbreAgenda>(frmAbreAgenda::Abertura{.TipoChamado = frmAgendaConsulta::TipoAgenda,
                                                                      .OrigemChamado = QStringLiteral("AGENDA"),
                                                                      .MedicoChamado = agenda.medicoEscolhido(),
                                                                      .DataChamado = agenda.dataCalendario()},
                                              &agenda);
    // The form's data are read before its window opens: a failure (the server stopped) is one
    // box, "Os dados não foram lidos", and no window on data that were not read, and nothing
    // after it runs (the agenda was not changed).
    form->FormShow();
    Forms::execModal(form.release());
    devolveMedicos(agenda);
    agenda.RecarregaLista();
    agenda.TotaisAgendamentos();
    agenda.btnPesquisaClick();
    ConexaoDaAcao conexao(Agenda::Acao::Leitura);
    agenda.FiltraBloqueio();
    agenda.DestacaAgendaNoCalendario();
    Q_EMIT agenda.Calendario->currentPageChanged(agenda.Calendario->yearShown(), agenda.Calendario->monthShown());
}

void agendarSessao(TAgendaConsulta &agenda)
{
    const qint64 medId = agenda.medicoEscolhido();
    CatalogDataset *linha = agenda.linhaAtual();
    const QVariant paciente =
        linha->isOpen() && !linha->isEmpty() ? linha->value(QStringLiteral("Pac_Codigo")) : QVariant();
    auto *form = new TAgendamentoSessoes(medId, &agenda);
    form->editMedNome->setText(agenda.nomeMedicoEscolhido());
    form->Calendario->setSelectedDate(agenda.dataCalendario());
    {
        ConexaoDaAcao conexao(Agenda::Acao::Leitura);
        CatalogDataset *sessoes = DmClinica->dsSessoesAgenda;
        sessoes->close();
        sessoes->setParam(QStringLiteral("pCliID"), Session.cliId());
        sessoes->setParam(QStringLiteral("pMedID"), medId);
        sessoes->setParam(QStringLiteral("pConData"), Clock::today());
        sessoes->setParam(QStringLiteral("pPacCodigo"), paciente);
        sessoes->open();
    }
    Forms::execModal(form);
    agenda.RecarregaLista();
}

} // namespace

namespace frmAgendaConsulta {

void registraHorariosESessoes()
{
    defineAcao(Item::EditarAgenda, editarAgenda);
    defineAcao(Item::AgendarSessao, agendarSessao);
}

} // namespace frmAgendaConsulta
