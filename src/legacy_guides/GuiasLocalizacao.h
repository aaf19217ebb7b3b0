#pragma once
// The billing desk's search of the 3.x guides (the guide search's list): the consultation and
// SP/SADT guides kept on the appointment row and the individual fee guides, in one list of the
// same columns (Con_NumGuia, Con_Data, Con_Hora, Codigo, Pac_Nome, Med_Nome, Con_Origem "C"/"E"/...
// or "H" for a fee guide, Con_TotalGeral, LiberaLote, Lote, Op_Fantasia).
//
// Three statements: the main one (one operator and one month, by billing state and requester),
// by patient name (prefix) and by attendance date. Every value is bound: the clinic's CNPJ, the
// operator's code and the cooperatives' CNPJs are prefixes with "%" and "_" escaped, as is the
// typed name. The month is a date range, so the (Cli_ID, Op_ID, date) indexes serve it; a month
// that does not read lists nothing. Every half is scoped by the clinic.
#include "Dinheiro.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>
#include <utility>

class Dataset;

namespace GuiasLocalizacao {

// "P" pending billing (Con_Status "R", fee Con_Tipo "N"), "R" appeal copies ("G", "G").
enum class Modo { Pendentes, Recurso };
Modo modoDaLetra(const QString &letra); // "R" Recurso, anything else Pendentes
QString statusConsulta(Modo modo);      // "R" / "G"
QString tipoHonorario(Modo modo);       // "N" / "G"

enum class Metodo { Todos = 0, NaoFaturadas = 1, Faturadas = 2, EmLote = 3 };
enum class Ordem { DataDecrescente = 0, DataCrescente = 1, NomePaciente = 2, NomeMedico = 3 };
// Who requested the appointment's guide (Con_ContratSolOpCNPJ); fee guides are never filtered.
enum class Solicitante { Clinica = 0, Cooperativas = 1, Todos = 2 };

struct Filtro
{
    Modo modo = Modo::Pendentes;
    Metodo metodo = Metodo::Todos;
    Ordem ordem = Ordem::DataDecrescente;
    Solicitante solicitante = Solicitante::Clinica;
    qint64 cliId = 0;
    QString cliCnpj;           // Cli_CNPJ_CPF of the clinic
    qint64 opId = 0;           // the chosen operator
    QString opCodOP;           // the clinic's code at that operator (may be blank)
    QStringList cooperativas;  // cop_CNPJ of the clinic's active cooperatives, by name
    QString mesAno;            // "MM/YYYY" as typed
};

class Comando;
Comando principal(const Filtro &f);
// Patient name prefix (untrimmed, taken literally), any operator and month, the mode's kinds.
Comando porNome(Modo modo, qint64 cliId, const QString &nome);
// One attendance date (fee guides: Hon_DataInicioFat), any operator, the mode's kinds.
Comando porData(Modo modo, qint64 cliId, const QDate &data);

// One of the searches above, its statement and its values, kept by the screen to run it again:
// only they make one, so no other text reaches the search's dataset.
class Comando
{
public:
    const QVariantMap &params() const { return m_params; }
    // Gives `ds` (closed) the statement and its values; the text itself stays in this library.
    void aplica(Dataset &ds) const;

private:
    Comando(QString sql, QVariantMap params) : m_sql(std::move(sql)), m_params(std::move(params)) {}
    friend Comando principal(const Filtro &f);
    friend Comando porNome(Modo modo, qint64 cliId, const QString &nome);
    friend Comando porData(Modo modo, qint64 cliId, const QDate &data);

    QString m_sql;
    QVariantMap m_params;
};

// First and last day of the month typed "MM/YYYY"; nothing for a blank or unreadable text.
std::optional<std::pair<QDate, QDate>> mesDoTexto(const QString &mesAno);

// Closes `ds`, gives it the statement and its values and opens it.
void abre(Dataset &ds, const Comando &c);

// The sum of Con_TotalGeral of every row, added in cents.
Dinheiro total(const Dataset &ds);

} // namespace GuiasLocalizacao
