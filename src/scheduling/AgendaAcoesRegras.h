#pragma once
// The rules of the agenda's status actions and openers, without widgets: the texts, the time
// prompt's answer, the checks each opener runs on the selected listing row (in their order,
// with their messages) and what each opener hands to its window.
//
//   auto hora = AgendaAcoes::horaInformada(typed);          // "07:30" (seconds dropped) or nullopt
//   AgendaAcoes::LinhaAgenda linha = AgendaAcoes::LinhaAgenda::from(getter);
//   if (auto recusa = AgendaAcoes::checaAtendimento(linha.status)) show(*recusa);
//   AgendaAcoes::Passagem p = AgendaAcoes::passagem(AgendaAcoes::Abridor::Atestado, linha, contexto);
//   // Entrega<Modelo>{kModelo, {.TipoChamada = "A", .CodConsultaModelo = linha.conCodigo}}
#include "Aberturas.h"
#include "AgendaMenu.h"
#include "AppointmentStatus.h"

#include <QDate>
#include <QString>

#include <optional>
#include <variant>

namespace AgendaAcoes {

// --- texts ------------------------------------------------------------------------------------
inline const QString kMsgHorarioLivre = QStringLiteral("Este horário se encontra livre.");
inline const QString kMsgErro = QStringLiteral("Um erro foi encontrado, tente novamente.");
inline const QString kMsgCopiado = QStringLiteral("Consulta/Exame copiado, selecione o novo horário ou dia.");
inline const QString kMsgNaoTransferiu =
    QStringLiteral("Não foi possível transferir, confira se o horário selecionado está livre.");
inline const QString kPromptHora = QStringLiteral("Informe a hora no formato HH:MM");
inline const QString kHoraInicial = QStringLiteral("00:00");
inline const QString kMsgEncaixe = QStringLiteral("Horário de encaixe gerado.");
inline const QString kMsgPossuiAgendamento =
    QStringLiteral("Este horário possui agendamento, utilize a opção cancelar.");
inline const QString kPerguntaRemover = QStringLiteral("Deseja remover este horário?");
inline const QString kMsgRemovido = QStringLiteral("Horário removido.");
inline const QString kMsgSomentePresente =
    QStringLiteral("O paciente não poderá ser atendido, somente com status de presente ou realizado.");
inline const QString kMsgPacienteNaoEncontrado =
    QStringLiteral("Paciente não encontrado, talvez este paciente tenha sido removido.");
inline const QString kMsgVersaoTiss =
    QStringLiteral("O cadastro de operadora/convênio não esta completo, informe a versão do TISS.");
inline const QString kMsgGuiaAntesDaData = QStringLiteral("A guia não poderá ser gerada antes da data do atendimento.");
inline const QString kPerguntaReceber = QStringLiteral(
    "Este convênio não é de recebimento particular, altere no cadastro marcando a opção Operadora Particular, "
    "deseja lançar um recebimento mesmo assim?");
inline const QString kCaptionDoriman = QStringLiteral("DORIMAN");

// The answer of the time prompt: the trimmed text when it passes ValidaHora, as "HH:MM" (a time
// typed with seconds keeps its hours and minutes); nullopt asks again ("24:00", "9:5", "ab", "").
std::optional<QString> horaInformada(const QString &typed);

// --- the selected row ---------------------------------------------------------------------------

// What the actions read of the selected listing row.
struct LinhaAgenda
{
    qint64 conCodigo = 0;
    qint64 medId = 0;
    qint64 pacCodigo = 0;
    QString pacNome;
    QString status;       // Con_Status, trimmed
    QString tipo;         // Con_Tipo
    QString origem;       // Con_Origem
    QString opParticular; // Op_Particular
    QString opVersaoTiss; // Op_versaoTiss
    QString opSomenteGuiaSADT;
    QDate data; // COn_Data
    Agenda::FinalizationMarks marcas;

    bool livre() const { return pacNome.trimmed().isEmpty(); } // the free-slot test of the status actions
    bool finalizada() const { return Agenda::isFinalized(marcas); }

    // From anything with named fields: get(name) -> QVariant (an absent field gives null).
    template <typename Get>
    static LinhaAgenda from(Get &&get)
    {
        LinhaAgenda l;
        l.conCodigo = get(QStringLiteral("Con_Codigo")).toLongLong();
        l.medId = get(QStringLiteral("Med_ID")).toLongLong();
        l.pacCodigo = get(QStringLiteral("Pac_Codigo")).toLongLong();
        l.pacNome = get(QStringLiteral("Pac_Nome")).toString();
        l.status = get(QStringLiteral("Con_Status")).toString().trimmed();
        l.tipo = get(QStringLiteral("Con_Tipo")).toString().trimmed();
        l.origem = get(QStringLiteral("Con_Origem")).toString().trimmed();
        l.opParticular = get(QStringLiteral("Op_Particular")).toString().trimmed();
        l.opVersaoTiss = get(QStringLiteral("Op_versaoTiss")).toString().trimmed();
        l.opSomenteGuiaSADT = get(QStringLiteral("Op_SomenteGuiaSADT")).toString().trimmed();
        const QVariant d = get(QStringLiteral("COn_Data"));
        l.data = d.typeId() == QMetaType::QDateTime ? d.toDateTime().date() : d.toDate();
        l.marcas = Agenda::FinalizationMarks::from(get);
        return l;
    }
};

// A refusal: the message and its caption (information icon).
struct Recusa
{
    QString texto;
    QString caption = QStringLiteral("VESTREL DIZEZURI");
    bool operator==(const Recusa &) const = default;
};

// --- the openers --------------------------------------------------------------------------------

enum class Abridor {
    ListaEspera,
    Receber,
    Localizar,
    ImprimirSimples,
    ImprimirProcedimentos,
    Guias,
    GuiaSolicitacaoExames,
    Prontuario,
    Anamnese,
    Atestado,
    AtestadoComparecimento,
    Receituario,
    JustificativaExames,
    ContratosTermos,
    Implantes,
    MaisInformacoes,
};

struct InfoAbridor
{
    Abridor abridor;
    AgendaMenu::Item item; // the menu item
    QString janela;        // the window's class name in the form registry
    bool pausaTimer;       // the refresh timer waits while the window is open
    bool achaPaciente;     // the row's patient is found in dsVestrelPaciente first
    bool exigeAtendimento; // only on a "P" or "R" appointment
};

// Every opener this unit wires, in menu order.
const QList<InfoAbridor> &abridores();
const InfoAbridor &info(Abridor abridor);

// What the agenda knows besides the row.
struct Contexto
{
    QString tipoAgenda; // TipoAgenda
    qint64 medId = 0;   // the chosen doctor (dsMedicos' current row)
    QString medNome;
    QDate dataCalendario;
    bool guiasValorNaoEditavel = false;
};

// The window an opener opens and the struct it hands over.
using Passagem =
    std::variant<Aberturas::Entrega<Aberturas::ListaEspera>, Aberturas::Entrega<Aberturas::RecebeConsulta>,
                 Aberturas::Entrega<Aberturas::LocalizaConsulta>, Aberturas::Entrega<Aberturas::ImpressaoAgenda>,
                 Aberturas::Entrega<Aberturas::GuiasAgenda>, Aberturas::Entrega<Aberturas::SolicitacaoExames>,
                 Aberturas::Entrega<Aberturas::ProntuarioInclusao>, Aberturas::Entrega<Aberturas::Anamnese>,
                 Aberturas::Entrega<Aberturas::Modelo>, Aberturas::Entrega<Aberturas::ContratosTermos>,
                 Aberturas::Entrega<Aberturas::ImplantesPaciente>, Aberturas::Entrega<Aberturas::InfoAgendamento>>;
Passagem passagem(Abridor abridor, const LinhaAgenda &linha, const Contexto &contexto);
// The 3.x editors' struct on the "Guias" path.
Aberturas::Guia3x guia3x(const LinhaAgenda &linha, const Contexto &contexto);

// "Anamnese", "Atestado", "Atestado de Comparecimento", "Receituário": only a present or done
// appointment.
std::optional<Recusa> checaAtendimento(const QString &status);

// "Receber": the finalized test; then whether the question about a non-private operator is
// asked (true: ask, and "No" stops).
std::optional<Recusa> checaReceber(const LinhaAgenda &linha);
bool perguntaReceber(const LinhaAgenda &linha);

// "Guias": which path the appointment's guides take.
enum class CaminhoGuias { Tiss400, Consulta3x, SADT3x, Nenhum };
CaminhoGuias caminhoGuias(const LinhaAgenda &linha, bool cliGeraGNova, bool temNumGuia);
// The checks of the path, in order (today is the clock's day).
std::optional<Recusa> checaGuias(CaminhoGuias caminho, const LinhaAgenda &linha, const QDate &hoje,
                                 const QDate &dataCalendario);
// The window a path opens ("" for none).
QString janelaGuias(CaminhoGuias caminho);

// "Prontuario": the tab's and the panel's names and the tab's caption.
QString nomeAbaProntuario(qint64 pacCodigo);
QString nomePainelProntuario(qint64 pacCodigo);
QString captionAbaProntuario(const QString &pacNome);

// "Exibir/Ocultar Carinhas": the flag written after the one read ("X" <-> empty).
QString carinhasAlternadas(const QString &lida);

} // namespace AgendaAcoes
