#pragma once
// Exam-request guides (guia_solicita_exames and its lines) and exam models (guia_exame_modelo and
// its lines), without widgets. The guide table has no clinic column: every read and write goes
// through its appointment (Con_Codigo) or its patient (pac_codigo) of the clinic; each series of
// rows is one transaction guard.
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class DbConnection;

namespace SolicitacaoExames {

// The connection held open over a run of reads (a screen's opening), as one lease of it.
class LeituraContinua
{
public:
    explicit LeituraContinua(DbConnection &conn);
    ~LeituraContinua();
    LeituraContinua(const LeituraContinua &) = delete;
    LeituraContinua &operator=(const LeituraContinua &) = delete;

private:
    struct Concessao;
    std::unique_ptr<Concessao> m_concessao;
};

struct Linha
{
    QString codigo; // Pro_Codigo, stored trimmed; "0" or blank is stored empty
    QString nome;   // Pro_Nome
    int qtde = 1;   // Pro_Qtde
    qint64 id = 0;  // con_ID of a guide's line, idPro of a model's; 0 for a line not stored yet
};

// The widths of the two header columns a user types freely.
constexpr int kLarguraContratado = 50; // Con_ContratadoSol
constexpr int kLarguraIndicacao = 255; // Con_IndicacaoClinica

// A typed quantity: a whole number of at least 1; none otherwise ("abc", "0", "-2", "1,5").
std::optional<int> quantidade(const QString &texto);
QString mensagemQuantidade(); // "Quantidade não é válida."
// The code a line stores: trimmed; "0" (the code box's "none") is empty.
QString codigoGravado(const QString &codigo);

// The guide header as the editor holds it: gui_ID (0 for a guide not yet saved), Con_Codigo or
// pac_codigo (the opener's key) and the header columns.
struct Guia
{
    qint64 guiId = 0;
    qint64 conCodigo = 0;
    qint64 pacCodigo = 0;
    QVariantMap colunas; // Con_AtendRN, Pac_Matricula, ..., Cbo_CodigoSolicitante
};

struct Gravacao
{
    qint64 guiId = 0;
    QString recusa; // empty when written
};
QString mensagemOutraEstacao(); // "A guia desta consulta foi criada em outra estação; ..."

// Saves the guide: a new one (guiId 0) is inserted with the lines entered before it, in one
// transaction, for an appointment or patient of the clinic only; an appointment that meanwhile got
// its guide from another desk refuses with mensagemOutraEstacao() and writes nothing. An existing
// one is updated by key (the clinic's only) and the new lines added.
Gravacao grava(DbConnection &conn, qint64 cliId, const Guia &guia, const QList<Linha> &novas = {});

// The guide's lines, by key; none for another clinic's guide.
QList<Linha> linhas(DbConnection &conn, qint64 cliId, qint64 guiId);
// Whether the guide is still there and the clinic's.
bool guiaExiste(DbConnection &conn, qint64 cliId, qint64 guiId);
QString mensagemGuiaSumiu(); // "Esta guia não existe mais; a lista foi atualizada."

// One stored line of a guide ("Excluir procedimento", "Alterar quantidade"); false when the line is
// gone or not of a guide of the clinic.
bool excluiLinha(DbConnection &conn, qint64 cliId, qint64 conId);
bool alteraQuantidade(DbConnection &conn, qint64 cliId, qint64 conId, int qtde);

// How the guide editor is opened ("AGENDA" the appointment's key, "PACIENTEINCLUIR" the patient's,
// "PACIENTEALTERAR" the listed guide's).
enum class Origem { Agenda, PacienteIncluir, PacienteAlterar };
std::optional<Origem> origem(const QString &texto);

// What the editor opens with: the guide found (or a new one's defaults, nothing written), its
// operator (the appointment's Op_ID, else the patient's Op_CodOP), its patient; the card and its
// validity copied from the patient's first card only while the guide's is empty; "AGENDA" sets the
// requester and his CBO to the appointment's Med_ID and Cbo_Codigo.
struct Abertura
{
    Guia guia;
    qint64 opId = 0;
    qint64 pacCodigo = 0;
};
// None when the key is not of the clinic (another clinic's appointment, patient or guide).
std::optional<Abertura> abre(DbConnection &conn, qint64 cliId, Origem origem, qint64 chave);

// The CBO codes a requesting doctor of the clinic may use (his Cbo_Codigo and Cbo_Codigo2), with
// their descriptions, by description.
struct Cbo
{
    QString codigo, descricao;
};
QList<Cbo> cbosDoMedico(DbConnection &conn, qint64 cliId, qint64 medId);

// Deletes the guide with its lines, in one transaction; false when it is not the clinic's.
bool removeGuia(DbConnection &conn, qint64 cliId, qint64 guiId);

// "Carregar": copies the model's lines into the guide; Substitui deletes the guide's lines first.
enum class Carga { Acrescenta, Substitui };
int carregaModelo(DbConnection &conn, qint64 cliId, qint64 guiId, qint64 modelo, Carga modo);
QString perguntaCarga(); // "Existem exames lançados na guia, SIM para substituir, NÃO para acrescentar."

// "Salvar como Modelo": the model (clinic, operator or NULL for all, today, title as typed) with the
// given lines, in one transaction; none when the title is blank.
std::optional<qint64> salvaModelo(DbConnection &conn, qint64 cliId, const QVariant &opId, const QString &titulo,
                                  const QList<Linha> &linhas, const QDate &hoje);
QString mensagemSemTitulo(); // "O modelo não foi gravado, um título é necessário."

// "Excluir Modelo": the model's lines and the model in one transaction (a failure throws and
// keeps both); false when the model is not the clinic's.
bool removeModelo(DbConnection &conn, qint64 cliId, qint64 modelo);

// A model's lines (in the model's order) and one line's writes, each scoped by the model's clinic;
// a line without code is stored with an empty code. false / nothing when the model or the line is
// not the clinic's.
QList<Linha> linhasModelo(DbConnection &conn, qint64 cliId, qint64 modelo);
bool incluiLinhaModelo(DbConnection &conn, qint64 cliId, qint64 modelo, const Linha &linha);
bool excluiLinhaModelo(DbConnection &conn, qint64 cliId, qint64 idPro);
bool alteraQuantidadeModelo(DbConnection &conn, qint64 cliId, qint64 idPro, int qtde);

} // namespace SolicitacaoExames
