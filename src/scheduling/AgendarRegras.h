#pragma once
// The booking form's rules without widgets: the kind rule (Normal or Retorno), the origin rule,
// the first-visit mark, the save checks in their order with their messages and focus, the
// attendance times, the stamp, the absence warning, the unpaid-receivables notice and the age.
//
//   auto tipo = Agendar::regraTipo(op.OpTempoRetorno, primeiraDasUltimas, dataDoHorario);
//   if (tipo) rgTipoConsulta <- *tipo;                          // nullopt: the kind stays
//   Agendar::Verificacao v = Agendar::verificaGravacao(dados);
//   if (v.falha) { info(v.falha->mensagem); focus(v.falha->foco); }
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariant>

#include <array>
#include <optional>

namespace Agendar {

// --- texts ------------------------------------------------------------------------------------
inline const QString kMsgSelecionePaciente = QStringLiteral("Selecione um paciente para salvar.");
inline const QString kMsgSelecioneTipo = QStringLiteral("Selecione se a consulta é Normal ou Retorno");
inline const QString kMsgSelecioneOperadora = QStringLiteral("Selecione a operadora.");
inline const QString kMsgSelecioneEspecialidade = QStringLiteral("Selecione a especialidade.");
inline const QString kMsgInicioSemFim = QStringLiteral("O início do atendimento foi informado mas o fim não.");
inline const QString kMsgFimSemInicio = QStringLiteral("O fim do atendimento foi informado mas o início não.");
inline const QString kMsgPresencaDepoisInicio =
    QStringLiteral("O horário de presença não pode ser superior ao do início do atendimento.");
inline const QString kMsgInicioDepoisFim =
    QStringLiteral("O horário de início do atendimento não pode ser superior ao do fim do atendimento.");
inline const QString kPerguntaCancelaGuias = QStringLiteral(
    "A alteração do convênio fará com que as guias existentes para esta consulta sejam canceladas. deseja continuar?");
inline const QString kMsgFalhaGuias = QStringLiteral("Falha ao tentar alterar status das guias, tente novamente.");
inline const QString kMsgPacienteSumiu = QStringLiteral(
    "Erro ao salvar o paciente, envie o erro para o administrador do sistema informando que o paciente não foi "
    "localizado ao agendar.");
inline const QString kMsgSelecioneOPaciente = QStringLiteral("Selecione o paciente.");
inline const QString kMsgHorarioOcupado =
    QStringLiteral("Ocorreu um erro ao agendar, o horário foi ocupado por outro agendamento.");
inline const QString kMsgAltoIndiceFaltas =
    QStringLiteral("Paciente com alto índice de cancelamento, falta ou transferência");
inline const QString kMsgListaEspera = QStringLiteral("Agendamento de paciente da lista de espera");
inline const QString kCabecalhoInadimplentes =
    QStringLiteral("Paciente possui observações em seu pagamento, abaixo pagamentos não efetuados: ");
inline const QString kEsperaRecebendo = QStringLiteral("Recebendo dados ...");
inline const QString kEsperaCarregando = QStringLiteral("Carregando dados ...");
inline const QString kEsperaGravando = QStringLiteral("Gravando agendamento ...");

// --- the kind (Con_Tipo) ----------------------------------------------------------------------
enum class Tipo { Nenhum, Normal, Retorno };
QString letraTipo(Tipo tipo);           // "N", "R", "" for none
Tipo tipoDaLetra(const QString &letra); // "N" Normal, "R" Retorno, anything else none
// Con_TipoConsulta of the kind: "1" Normal, "2" Retorno, "" none.
QString conTipoConsulta(Tipo tipo);

// A return within this many days of a done appointment ("R") is a "Retorno"; the operator's
// OpTempoRetorno only switches the rule on.
inline constexpr int kJanelaRetornoDias = 30;

// The first (most recent) row of the patient's last appointments.
struct UltimaConsulta
{
    QString status; // Con_Status
    QDate data;     // Con_Data
};

// The kind rule: nullopt leaves the kind as it is (rule off with OpTempoRetorno 0 or less, or a
// most recent appointment in any status but "R"); no earlier appointment gives Normal; a
// most recent "R" gives Retorno when the slot's day is at most 30 days after it, else Normal.
std::optional<Tipo> regraTipo(int opTempoRetorno, const std::optional<UltimaConsulta> &maisRecente,
                              const QDate &dataHorario);

// The origin rule: an operator with Op_SomenteGuiaSADT "X" takes SP/SADT guides only, so the
// origin is "Exame" and locked.
bool somenteExame(const QString &opSomenteGuiaSADT);

// Con_PriVez of a new booking: "N" when the patient already has an appointment with the doctor
// in status "R", "A", "P", "E" or "J", else "S".
QString primeiraVez(bool temConsultaAnterior);

// --- the save checks --------------------------------------------------------------------------
enum class Foco { Nenhum, Paciente, Tipo, Operadora, Especialidade };

struct Falha
{
    QString mensagem;
    Foco foco = Foco::Nenhum;
};

// One of the three attendance boxes: whether it is checked and what it shows.
struct CaixaHora
{
    bool marcada = false;
    QString texto;
};

// A typed time ("HH:MM:SS", or "HH:MM"); nullopt when it does not read as one.
std::optional<QTime> leHora(const QString &texto);

struct DadosGravacao
{
    bool temPaciente = false;
    Tipo tipo = Tipo::Nenhum;
    bool temOperadora = false;
    bool temEspecialidade = false;
    CaixaHora presenca, inicio, fim;
};

struct Verificacao
{
    std::optional<Falha> falha;
    // Boxes to uncheck (presence, start, end): checked with a time that does not read. Done
    // silently even when a later check fails.
    std::array<bool, 3> desmarca{false, false, false};
    // The times of the boxes that stay checked (nullopt: unchecked).
    std::optional<QTime> presenca, inicio, fim;
};

// Checks 1 to 8 of "Salvar" in their order; the first failure stops them.
Verificacao verificaGravacao(const DadosGravacao &dados);

// --- the stamp, the warnings, the notices -----------------------------------------------------

// FunNomeIncluiu / FunNomeAlterou hold at most this many characters.
inline constexpr int kCarimboMax = 100;
// "dd/mm/yyyy hh:mm:ss" + "::" + the user's name, cut to kCarimboMax characters (never in the
// middle of a character made of two UTF-16 units).
QString carimbo(const QDateTime &agora, const QString &usuario);

// The absence warning: the patient's cancellations, absences and transfers of the last year
// (null counts 0) above 6.
bool altoIndiceFaltas(const QVariant &totalContabilizado);

// The unpaid-receivables memo: the heading, then " - Data: " + date + " " + description +
// " não foi pago." per receivable; empty without any.
struct Inadimplencia
{
    QVariant data; // rec_DataDocumento
    QString descricao;
};
QStringList linhasInadimplencia(const QList<Inadimplencia> &pendentes);

// "Idade:": nothing without a patient, "N/D" without a birth date, else the age as CalculaIdade
// gives it.
QString textoIdade(bool temPaciente, const QVariant &nascimento, const QDate &hoje);

// The note of the agenda ("Observação da Agenda") holds at most this many characters.
inline constexpr int kObservacaoMax = 200;

} // namespace Agendar
