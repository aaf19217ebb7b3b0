#pragma once
// The rules of the slot generation form (TAbreAgenda) without widgets: the interval argument,
// the two time lists, the holiday pair of each option, the routine's 18 arguments, the checks
// before a generation in their order and the calendar's bold-days text (also used by the
// sessions form).
#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

namespace AbreAgenda {

inline const QString kCaptionDizezuri = QStringLiteral("VESTREL DIZEZURI");
inline const QString kCaptionZuviviv = QStringLiteral("VESTREL CLÍNICA");
inline const QString kMsgTempoMaximo = QStringLiteral("Tempo máximo de 60 minutos.");
inline const QString kMsgIntervaloZero = QStringLiteral("O intervalo em minutos deve ser maior que 1.");
inline const QString kMsgSelecioneMedico = QStringLiteral("Selecione o médico.");
inline const QString kMsgInformeMedico = QStringLiteral("Informe o médico e a data.");
inline const QString kMsgDiaBloqueado = QStringLiteral("Este dia esta bloqueado.");
inline const QString kMsgInformeIntervalo = QStringLiteral("Informe o intervalo.");
inline const QString kMsgHoraInicialMaior = QStringLiteral("Hora inicial do intervalo maior que final.");
inline const QString kMsgSemDiaSemana = QStringLiteral("Nenhuma opção foi selecionada na parte Repetir opção número 3");
inline const QString kMsgSemanas = QStringLiteral("O campo Por quantas semanas deve possuir um valor entre 1 e 52");
inline const QString kMsgGerando =
    QStringLiteral("Gerando agenda, este processo poderá levar algum tempo, não desligue ou feche o sistema ...");
inline const QString kMsgRemovendo =
    QStringLiteral("Removendo agenda (Este processo não remove horários ocupados) ...");
inline const QString kPerguntaRemover =
    QStringLiteral("Para remover a agenda do dia clique em SIM, caso deseje remover toda a agenda a partir da data "
                   "informada clique em NÃO.");
inline const QString kMsgJaBloqueado = QStringLiteral("Este dia já possui um bloqueio.");
inline const QString kPerguntaBloquear =
    QStringLiteral("Esta agenda possui horários abertos, ao bloquear, não será permitido o agendamento neste "
                   "horários, deseja continuar?");
inline const QString kMsgBloqueando = QStringLiteral("Bloqueando ...");
inline const QString kMsgErroBloqueio = QStringLiteral("Um erro foi encontrado ao incluir o bloqueio.");
inline const QString kMsgSemBloqueio = QStringLiteral("Este dia não possui um bloqueio.");
inline const QString kMsgDesbloqueando = QStringLiteral("Desbloqueando ...");
inline const QString kMsgErroDesbloqueio = QStringLiteral("Um erro foi encontrado ao desbloqear.");
inline const QString kMsgTotalGerados = QStringLiteral("Total de horários gerados:");
inline const QString kAjuda = QStringLiteral("Abrir Agenda.pdf");

// The routine's pIntervalo: "01:00:00" for 60 minutes; otherwise "00:", the minutes as typed
// ("5" gives "00:5:00", "15" gives "00:15:00"), ":00".
QString pIntervalo(const QString &minutosDigitados);

// The interval box after a change: above 60 it says kMsgTempoMaximo and becomes "60".
struct AjusteIntervalo
{
    QString texto;    // what the box holds afterwards
    QString mensagem; // empty when nothing is said
};
AjusteIntervalo ajustaIntervalo(const QString &digitado);

// The "De:" / "até:" lists: the times from the start hour in steps of the interval while not
// later than 23:59. Empty (and nothing said) while the start hour is empty or not a valid time,
// no doctor is chosen or the interval is empty; an interval of 0 says kMsgIntervaloZero.
struct ListaHorarios
{
    QStringList horas; // "HH:MM"
    QString mensagem;
    // The entries the lists select: "De:" the first, "até:" the second (-1: none).
    int indiceDe() const { return horas.isEmpty() ? -1 : 0; }
    int indiceAte() const { return horas.size() > 1 ? 1 : -1; }
};
ListaHorarios listaHorarios(const QString &horaInicial, const QString &intervalo, bool medicoEscolhido);

// "Não gerar horários para os feriados e recessos."
enum class OpcaoFeriados { Todos, Nacionais, DaClinica, GerarNosFeriados };
// (pFeriadoClinica, pFeriadoNacional): the owners whose holidays get no slots, -1 for none.
std::pair<qint64, qint64> parFeriados(OpcaoFeriados opcao, qint64 cliId);

// What the form holds when "Gerar Agenda" is pressed.
struct Geracao
{
    qint64 cliId = 0;
    qint64 medId = 0; // 0: no doctor
    QDate dia;
    bool diaBloqueado = false;
    QString de, ate;    // "HH:MM", empty when the list has no entry
    QString intervalo;  // as typed
    bool exame = false; // "Tipo de Agenda" "Exame"
    OpcaoFeriados feriados = OpcaoFeriados::Todos;
    bool somenteDia = true;
    bool diasSemana[7] = {}; // Monday .. Sunday
    QString semanas;         // as typed
};

// Which control a refusal focuses.
enum class Foco { Nenhum, Medico, De, Ate };
struct Recusa
{
    QString mensagem;
    QString caption;
    Foco foco = Foco::Nenhum;
};
// The checks in order; nullopt when the generation may run.
std::optional<Recusa> verificaGeracao(const Geracao &g);

// The routine's 18 arguments in order (name, value): the selected-day variant or the weekly
// one.
QList<std::pair<QString, QVariant>> parametros(const Geracao &g);

// The calendar's bold days: "yyyyMM=" and the days joined by ","; empty when there is none.
QString textoDiasNegrito(int ano, int mes, const QList<int> &dias);
// The days that text names.
QSet<QDate> diasDoTexto(const QString &texto);

} // namespace AbreAgenda
