#pragma once
// Rules of the patient registry that do not need its form: the required fields of a clinic's
// "P" settings row, the three search kinds of the patient search (shared with the lookup
// dialog), and the totals of a patient's receivables.
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class Dataset;
class DbConnection;

// The fields the clinic's "P" row (configuracoes_formularios, c1 .. c11) makes required that
// the patient's values leave empty, as column names of cad_paciente, in the order of the
// columns (c10 gives each empty one of Pac_CEP, Pac_Endereco, Pac_Cidade, Pac_Bairro and
// Pac_Estado). `paciente` maps column names to the row's values; `linhaP` maps "c1" .. "c11"
// to the row's values, nullopt when the clinic has no "P" row (then nothing is required).
// c1 requires a CPF that passes the check digits, unless pac_estrangeiro is "S".
QStringList ValidaCamposObrigPacientes(const QVariantMap &paciente, const std::optional<QVariantMap> &linhaP);

namespace PacienteRegras {

// Every field the registry's "Salvar" refuses as the patient stands, as column names without
// repeats: the name (empty, or a single word), the fields of the "P" row
// (ValidaCamposObrigPacientes), a filled CPF that fails the check digits, "Pac_Fone1" when both
// phones are empty, and a filled e-mail that is not valid. What the registry highlights when the
// agenda sends the patient to it, and what the agenda's message names.
QStringList camposQueOSalvarRecusa(const QVariantMap &paciente, const std::optional<QVariantMap> &linhaP);
// The caption the registry gives a column's field ("Pac_Nascimento" "Data de Nascimento",
// "Pac_Fone1" "Telefone"); the column itself when the registry has no such field.
QString nomeDoCampo(const QString &coluna);

// The clinic's "P" row read through `dsConfiguracoes` (re-read each time), nullopt when none.
std::optional<QVariantMap> linhaConfiguracaoP(Dataset &dsConfiguracoes, qint64 cliId);

// The current row of a dataset as a map of column name to value.
QVariantMap valoresAtuais(const Dataset &ds);

enum class TipoBusca { Nome, Prontuario, CPF };

// What a search came to; the forms show their messages from it.
enum class ResultadoBusca {
    Nada,           // empty search text: nothing happened
    CpfNaoEncontrado,
    CpfRemovido,    // searching among the active ones, the CPF belongs to a removed patient
    Aberto,         // the list was opened (see its row count)
};

inline constexpr int kLimiteBusca = 20;

// The standard patient search: reopens `dsPaciente` (DmClinica->dsVestrelPaciente, or a dataset
// of its own on CatalogSql::pacienteBusca()) for the clinic with the kind and status ("A" or
// "R") given. "Nome" is a prefix search in which "%" and "_" match themselves; "Prontuário" and
// "CPF" take the digits typed (a number too large for a code finds nothing); a CPF is first
// looked up among the clinic's patients, removed ones included. On CpfNaoEncontrado and
// CpfRemovido the list is left closed.
ResultadoBusca buscar(Dataset &dsPaciente, qint64 cliId, TipoBusca tipo, const QString &texto, const QString &status);

// Another patient of the clinic with the same CPF (or RG) as the one being typed: its code and
// name. `proprio` is the code of the patient being edited (null for a new one).
enum class Documento { CPF, RG };
struct Duplicado
{
    qint64 codigo = 0;
    QString nome;
};
std::optional<Duplicado> duplicado(DbConnection &conn, qint64 cliId, Documento documento, const QString &valor,
                                   const QVariant &proprio);

// Marks the patient as asked to confirm his WhatsApp number now (pac_voltarWhats "X" and the
// day and hour); false when the patient's row was not found.
bool pedeVoltarWhats(DbConnection &conn, qint64 cliId, qint64 pacCodigo, const QDateTime &agora);

// Messages of the search, shared by the registry and the lookup dialog.
QString mensagemCpfNaoEncontrado();
QString mensagemCpfRemovido();
QString mensagemLimite();
QString mensagemNenhum();

// The totals of a patient's receivables, summed in cents.
struct TotaisFinanceiro {
    qint64 aReceber = 0;   // every instalment value
    qint64 recebido = 0;   // every received value
    qint64 dinheiro = 0;   // "D"
    qint64 cartao = 0;     // "C" and "E"
    qint64 cheque = 0;     // "Q"
    qint64 transferencia = 0; // "T"
    qint64 outro = 0;      // "O"
    qint64 aVista = 0;     // instalment count 1
    qint64 aPrazo = 0;     // any other count
};
struct LinhaFinanceiro {
    QVariant valorParcela;
    QVariant valorRecebido;
    QString tipo;
    QVariant parcelaTotal;
};
TotaisFinanceiro somarFinanceiro(const QList<LinhaFinanceiro> &linhas);
// A value in cents shown as "R$ 1.234,56".
QString formatarCentavos(qint64 centavos);

} // namespace PacienteRegras
