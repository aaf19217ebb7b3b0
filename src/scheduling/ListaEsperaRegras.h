#pragma once
// The waiting list's rules without widgets: the log lines an entry keeps (oldest first, one
// line per action, each ended by CR LF), the warning when a patient already waits for the
// doctor, the date rules of the edit panel, the form's modes and buttons, the status letters,
// and the writes of an entry (ListaEspera::Gravacao), each one conditional statement.
//
//   using namespace ListaEspera;
//   const Autor eu = Autor::daSessao();              // usuIDLogin, LoginPor, Clock::now()
//   log = acrescenta(log, linhaInicioInclusao(eu, pac, nome));
//   auto r = Gravacao(conn, cliId).altera(codigo, entrada, carregada);   // Mudou: another desk
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class DbConnection;

namespace ListaEspera {

// Messages of the waiting-list forms (caption "VESTREL DIZEZURI").
inline const QString kMsgLimiteAntesInicio = QStringLiteral("A data limite não pode ser menor que a data de início.");
inline const QString kMsgNenhumPaciente = QStringLiteral("Nenhum paciente selecionado.");
inline const QString kMsgPerguntaLocalizar =
    QStringLiteral("Nenhum paciente foi selecionado, deseja localizar um paciente?");
inline const QString kMsgErroLocalizarAlteracao =
    QStringLiteral("Um erro ocorreu ao localizar o registro para alteração.");
inline const QString kMsgPacienteExcluido = QStringLiteral("O paciente foi excluído, a operação será cancelada.");
inline const QString kMsgIncluido = QStringLiteral("Paciente incluído na lista de espera.");
inline const QString kMsgErroAlteracao =
    QStringLiteral("Erro ao salvar a alteração, verifique se o registro não foi alterado em outra estação.");
inline const QString kMsgAlterado = QStringLiteral("Alteração foi gravada com sucesso.");
inline const QString kMsgPerguntaCancelar =
    QStringLiteral("Deseja alterar o status deste paciente na lista de espera para CANCELADO?");
inline const QString kMsgErroLocalizarRegistro =
    QStringLiteral("Erro ao localizar registro, verifique se o mesmo não foi alterado em outra estação.");
inline const QString kMsgCancelamentoRecusado =
    QStringLiteral("Este registro não permite cancelamento, ele se encontra agendado, verifique a data no campo "
                   "correspondente.");
inline const QString kMsgPerguntaCancelarEdicao =
    QStringLiteral("Deseja cancelar a inclusão ou alteração deste paciente?, Obs. esta ação não cancela o paciente "
                   "da lista de espera, apenas cancela a alteração ou inclusão atual.");
inline const QString kMsgObservacaoLonga = QStringLiteral("O campo Observações aceita no máximo 255 caracteres.");
inline constexpr int kObservacaoMax = 255;

// Who acts and when: the logged user's id and name (usuIDLogin, LoginPor) and the moment.
struct Autor
{
    qint64 id = 0;
    QString nome;
    QDateTime quando;
    static Autor daSessao(); // Session and Clock::now()
};

// "dd/MM/yyyy" (short date) and "dd/MM/yyyy HH:mm:ss" (date and time) as the logs write them.
QString dataCurta(const QDate &d);
QString agora(const QDateTime &t);

// " A partir da data: <ini> até a data: <fim>" or " A partir da data: <ini> sem data limite informada."
QString textoDatas(const QDate &inicio, bool temLimite, const QDate &limite);

// The log lines, without their line end.
QString linhaInicioInclusao(const Autor &a, qint64 pacCodigo, const QString &pacNome);
QString linhaAlerta(const QString &aviso);
QString linhaSalvouInclusao(const Autor &a, bool temLimite, const QDate &inicio, const QDate &limite);
QString linhaSalvouAlteracao(const Autor &a, bool temLimite, const QDate &inicio, const QDate &limite);
QString linhaCancelou(const Autor &a);

// The log with the line appended at its end (a CR LF first when the old text does not end
// with one) and ended by CR LF.
QString acrescenta(const QString &log, const QString &linha);

// The warning when the patient already waits for the doctor (lines separated by "\n");
// `temFimLetra` is the entry's Esp_TemFim (anything but "N" names the limit date).
QString avisoDuplicado(const QString &pacNome, const QDate &inicio, const QString &temFimLetra, const QDate &limite);

// The date rules: the limit date never comes before the start date.
QDate limiteMinimo(const QDate &inicio);
QDate limiteAjustado(const QDate &inicio, const QDate &limite);
bool limiteValido(const QDate &inicio, const QDate &limite);

// The save checks of the entry panel in their order: a patient chosen (the code box's text, a
// positive number: "Pac_Codigo"), the note within kObservacaoMax ("Esp_Observacao") and, for a
// new entry, the limit not before the start ("Esp_DataFim", shown as an error). The refusal
// names the column; the form maps it to its control.
struct Recusa
{
    QString coluna;
    QString mensagem;
    bool erro = false; // shown with the error icon
};
std::optional<Recusa> verificaGravacao(const QString &pacCodigoTexto, const QString &observacao, bool inclusao,
                                       const QDate &inicio, const QDate &limite);

// The status letters of "Status da espera:" and "Localizar pelo status:" in their order
// ("A" Aguardando, "E" Agendado, "C" Cancelado); -1 / empty for anything else.
int indiceStatus(const QString &letra);
QString letraStatus(int indice);

// The form's modes and what each enables.
enum class Modo { Lista, Edicao };
struct Botoes
{
    bool incluir = false;
    std::optional<bool> alterarExcluir; // nullopt: left as it was
    bool salvarCancelar = false;
    bool painel = false;
    bool lista = false;
};
// In list mode, "Alterar" and "Excluir" go off on an empty list, on when the current entry
// waits ("A") and stay as they were otherwise.
Botoes botoes(Modo modo, bool listaVazia, const QString &statusAtual);

// One entry as the form writes it.
struct Entrada
{
    qint64 medId = 0;
    qint64 pacCodigo = 0;
    QDate inicio;
    QDate limite;
    bool temLimite = false;
    QString status; // "A", "E", "C" ("A" when none is chosen)
    QString observacao;
    QString log;
};

// What the edit panel loaded of an entry: an alteration writes only while the row still holds it.
struct Carregada
{
    QString status;
    QVariant conCodigo; // null when not booked
    QString log;
};

enum class Resultado {
    Gravado,
    Mudou,         // the row is no longer as loaded (another desk changed it): nothing written
    NaoEncontrado, // the entry is not the clinic's any more: nothing written
    Agendado,      // cancelling an entry that has an appointment: refused, nothing written
};

class Gravacao
{
public:
    Gravacao(DbConnection &connection, qint64 cliId);
    // A new entry; returns its Espera_Codigo.
    qint64 inclui(const Entrada &e);
    // The entry's columns, while it still holds the status, appointment and log it had.
    Resultado altera(qint64 codigo, const Entrada &e, const Carregada &carregada);
    // "C" with `linha` appended to the stored log, only while it has no appointment.
    Resultado cancela(qint64 codigo, const QString &linha);

private:
    DbConnection &m_connection;
    qint64 m_cliId;
};

} // namespace ListaEspera
