#pragma once
// Rules of a patient's implants and of the implants report that do not need their forms: the
// number a new implant proposes, the save's required fields, the row colours and the report's
// SQL text with its parameters.
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

class Dataset;
class DbConnection;

namespace ImplantesRegras {

// The number of a patient's new implant from the row sp_retultimonumimplante returns: the
// patient's own number unchanged, another patient's number plus one; nothing without a row
// (or without a number in it).
std::optional<int> numeroProposto(const std::optional<QVariantMap> &linhaRotina, qint64 pacCodigo);

// Runs "CALL sp_retultimonumimplante(:pCliID,:pPacCodigo) " on `conn` and gives its row,
// nullopt when it returns none.
std::optional<QVariantMap> ultimoNumero(DbConnection &conn, qint64 cliId, qint64 pacCodigo);

// The columns of a row the save refuses, in the order of the form: Imp_Numero and Imp_TipoIH
// (empty after trimming), ImpData and Imp_DataProxContato (not filled), Imp_Solucao (no
// choice), Imp_DataRenovacao (not filled while the solution is "R"), ImpEsqColocaRetira and
// ImpDirColocaRetira (no choice; "L", shown as ".", is a choice).
QStringList camposRecusados(const QVariantMap &implante);

// The colour of a row by its contact and solution letters; invalid when drawn normally.
// Contact "N" is cream and nothing else applies; "S", "W", "T", "O" are light blue, then the
// solution may repaint it (R green, N pink, A blue, G yellow, E red; L leaves it).
QColor corLinha(const QString &contato, const QString &solucao);

// The report's filters; each is applied when it is set.
struct Intervalo
{
    QDate de;
    QDate ate;
};
struct Filtros
{
    std::optional<QString> nomePaciente;
    std::optional<QString> numeroImplante;
    std::optional<QString> tipoIH;
    std::optional<qint64> prontuario;
    std::optional<Intervalo> atendimento;
    std::optional<Intervalo> proximoControle;
    std::optional<Intervalo> renovacao;
    std::optional<Intervalo> contato;
    QString solucao;          // empty: any ("Qualquer"); otherwise L, R, N, A, G or E
    QString status = QStringLiteral("A"); // "A" active, "E" deleted
};

// Every parameter of the report's list (DmClinica->dsRelatorioImplantes) for the clinic, null
// where a filter is not used. Texts are prefix searches in which "%" and "_" match themselves;
// every interval takes its whole last day (the date-and-time columns compare below the day after
// the second date).
QVariantMap parametrosRelatorio(const Filtros &filtros, qint64 cliId);

// The digits of a typed record number as a code; nullopt when it has none or does not fit.
std::optional<qint64> prontuarioDigitado(const QString &texto);

} // namespace ImplantesRegras
