/*
 * Searches the old guides with one UNION ALL statement, appointments in the first half and fee
 * guides in the second. The principal, porNome and porData functions start from the shared values
 * of base, append their own conditions to both halves and close with one ORDER BY. The text and
 * its named values travel together in a Comando, so each placeholder written into the text needs
 * an entry of the same name in the map. Then abre loads the Comando into a Dataset and opens it,
 * and total adds up the rows of that open dataset.
 */
#include "GuiasLocalizacao.h"

#include "Dataset.h"
#include "DatasetSql.h"
#include "DinheiroBanco.h"

#include <QRegularExpression>

#include <cmath>

namespace GuiasLocalizacao {

namespace {

// The column names and their order here define the whole list, because a union takes its names
// from the first SELECT and pairs the second by position. The outer joins keep a guide whose
// patient, doctor or operator row is missing. The text ends inside the WHERE so that callers can
// go on with "AND ...".
const QString kConsulta = QStringLiteral(
    "SELECT C.Con_NumGuia AS Con_NumGuia, C.Con_Data AS Con_Data, C.Con_Hora AS Con_Hora, C.Con_Codigo AS Codigo, "
    "P.Pac_Nome AS Pac_Nome, M.Med_Nome AS Med_Nome, C.Con_Origem AS Con_Origem, C.Con_TotalGeral AS Con_TotalGeral, "
    "C.Con_LiberaLote AS LiberaLote, C.ID_Lote AS Lote, O.Op_Fantasia AS Op_Fantasia "
    "FROM vestrel35_clientes.consulta C "
    "LEFT OUTER JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = C.Pac_Codigo "
    "LEFT OUTER JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = C.Med_ID "
    "LEFT OUTER JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = C.Op_ID "
    "WHERE C.Cli_ID = :pCliID AND C.Con_Status = :pConStatus AND C.Con_Tipo = :pConTipo ");

// Must give the same number of columns in the same order as kConsulta: '' fills the place of the
// hour and 'H' that of the origin. The clinic is tested again because the first half's WHERE does
// not reach this one. The kind has its own placeholder, pConTipoH, since in Recurso it is "G" here
// while the appointment half still asks for "N".
const QString kHonorario = QStringLiteral(
    "UNION ALL "
    "SELECT H.Hon_NumGuia, H.Hon_DataInicioFat, '', H.Hon_Codigo, P.Pac_Nome, M.Med_Nome, 'H', H.Hon_TotalGuia, "
    "H.Hon_LiberaLote, H.Hon_Lote, O.Op_Fantasia "
    "FROM vestrel35_clientes.guia_honorario H "
    "LEFT OUTER JOIN vestrel35_clientes.cad_paciente P ON P.Pac_Codigo = H.Pac_Codigo "
    "LEFT OUTER JOIN vestrel35_clientes.cad_medicos M ON M.Med_ID = H.Med_ID "
    "LEFT OUTER JOIN vestrel35_clientes.cad_operadoras O ON O.Op_ID = H.Op_ID "
    "WHERE H.Cli_ID = :pCliID AND H.Con_Tipo = :pConTipoH ");

// Equal dates or names keep a fixed order among themselves (the code, then the kind).
const QString kDesempate = QStringLiteral(", Codigo, Con_Origem");

// The clause sorts the complete union, so it uses the output names of the first SELECT, without
// the C. or H. prefix.
QString ordem(Ordem o)
{
    switch (o) {
    case Ordem::DataCrescente:
        return QStringLiteral("ORDER BY Con_Data, Pac_Nome") + kDesempate;
    case Ordem::NomePaciente:
        return QStringLiteral("ORDER BY Pac_Nome, Con_Data") + kDesempate;
    case Ordem::NomeMedico:
        return QStringLiteral("ORDER BY Med_Nome, Con_Data") + kDesempate;
    case Ordem::DataDecrescente:
        break;
    }
    return QStringLiteral("ORDER BY Con_Data DESC, Pac_Nome") + kDesempate;
}

// The value is escaped before the "%" is added, so only that last "%" works as a wildcard. An
// empty value leaves a bare "%", which matches any text that is not null.
QString prefixo(const QString &valor)
{
    return Dataset::escapeLike(valor) + QLatin1Char('%');
}

// The values every search takes.
QVariantMap base(Modo modo, qint64 cliId)
{
    return {{QStringLiteral("pCliID"), cliId},
            {QStringLiteral("pConStatus"), statusConsulta(modo)},
            {QStringLiteral("pConTipo"), QStringLiteral("N")},
            {QStringLiteral("pConTipoH"), tipoHonorario(modo)}};
}

// The requester condition of the appointment half; its values go into `params`.
QString solicitante(const Filtro &f, QVariantMap &params)
{
    // Only the appointment half receives this text, so fee guides are listed whatever the
    // requester.
    switch (f.solicitante) {
    case Solicitante::Clinica:
        params.insert(QStringLiteral("pSolCNPJ"), prefixo(f.cliCnpj));
        // An empty code would become the pattern "%" and, joined by OR, let every filled requester
        // through, so the second test is added only when the code is not blank.
        if (f.opCodOP.trimmed().isEmpty())
            return QStringLiteral("AND C.Con_ContratSolOpCNPJ LIKE :pSolCNPJ ");
        params.insert(QStringLiteral("pSolCodOP"), prefixo(f.opCodOP));
        return QStringLiteral("AND (C.Con_ContratSolOpCNPJ LIKE :pSolCNPJ OR C.Con_ContratSolOpCNPJ LIKE :pSolCodOP) ");
    case Solicitante::Cooperativas: {
        // Without this case the loop would add nothing and the text would end up as "AND ()",
        // which is not valid SQL.
        if (f.cooperativas.isEmpty())
            return QStringLiteral("AND 1 = 0 "); // no cooperative: no appointment guide
        QStringList testes;
        for (int i = 0; i < f.cooperativas.size(); ++i) {
            // One placeholder for each cooperative: two of them give pCop0 and pCop1 and the text
            // "(... LIKE :pCop0 OR ... LIKE :pCop1)".
            const QString nome = QStringLiteral("pCop") + QString::number(i);
            params.insert(nome, prefixo(f.cooperativas.at(i)));
            testes << QStringLiteral("C.Con_ContratSolOpCNPJ LIKE :") + nome;
        }
        // The parentheses keep the ORs together; AND binds tighter, so without them a match on a
        // later cooperative would skip the clinic, status and date conditions.
        return QStringLiteral("AND (") + testes.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
    }
    case Solicitante::Todos:
        break;
    }
    return {};
}

} // namespace

Modo modoDaLetra(const QString &letra)
{
    return letra == QLatin1String("R") ? Modo::Recurso : Modo::Pendentes;
}

QString statusConsulta(Modo modo)
{
    // Mind the letters: the mode letter "R" (Recurso) searches status "G", while status "R"
    // belongs to Pendentes.
    return modo == Modo::Recurso ? QStringLiteral("G") : QStringLiteral("R");
}

QString tipoHonorario(Modo modo)
{
    return modo == Modo::Recurso ? QStringLiteral("G") : QStringLiteral("N");
}

std::optional<std::pair<QDate, QDate>> mesDoTexto(const QString &mesAno)
{
    // Spaces around the text are accepted, but the month needs two digits and the year four:
    // "3/2024" does not read.
    static const QRegularExpression formato(QStringLiteral("^\\s*(\\d{2})/(\\d{4})\\s*$"));
    const QRegularExpressionMatch m = formato.match(mesAno);
    if (!m.hasMatch())
        return std::nullopt;
    const int mes = m.captured(1).toInt();
    const int ano = m.captured(2).toInt();
    const QDate inicio(ano, mes, 1);
    // The pattern lets month "00" or "13" through and QDate rejects them here; a year such as
    // "0024" is a valid date and is refused by the second test.
    if (!inicio.isValid() || ano < 1000)
        return std::nullopt;
    // Going one month forward and one day back finds the last day whatever the month's length:
    // "02/2024" gives 2024-02-01 to 2024-02-29.
    return std::make_pair(inicio, inicio.addMonths(1).addDays(-1));
}

Comando principal(const Filtro &f)
{
    QVariantMap params = base(f.modo, f.cliId);
    params.insert(QStringLiteral("pOpID"), f.opId);
    // A month that does not read leaves the range null: no row compares with it.
    const auto mes = mesDoTexto(f.mesAno);
    params.insert(QStringLiteral("pDe"), mes ? QVariant(mes->first) : QVariant());
    params.insert(QStringLiteral("pAte"), mes ? QVariant(mes->second) : QVariant());

    QString metodoC;
    QString metodoH;
    switch (f.metodo) {
    case Metodo::NaoFaturadas:
        // On an appointment a null or empty release flag counts as not billed, just like "N"; a
        // fee guide must hold "N" itself.
        params.insert(QStringLiteral("pLiberaLote"), QStringLiteral("N"));
        metodoC = QStringLiteral("AND (C.Con_LiberaLote IS NULL OR C.Con_LiberaLote = '' "
                                 "OR C.Con_LiberaLote = :pLiberaLote) ");
        metodoH = QStringLiteral("AND H.Hon_LiberaLote = :pLiberaLote ");
        break;
    case Metodo::Faturadas:
        // Released but not yet in a lot: both 0 and null mean no lot, and the parentheses keep
        // that OR inside the AND chain.
        params.insert(QStringLiteral("pLiberaLote"), QStringLiteral("L"));
        metodoC = QStringLiteral("AND C.Con_LiberaLote = :pLiberaLote AND (C.ID_Lote = 0 OR C.ID_Lote IS NULL) ");
        metodoH = QStringLiteral("AND H.Hon_LiberaLote = :pLiberaLote AND (H.Hon_Lote = 0 OR H.Hon_Lote IS NULL) ");
        break;
    // Only the lot number decides here, whatever the release flag says, so pLiberaLote is neither
    // used nor bound.
    case Metodo::EmLote:
        metodoC = QStringLiteral("AND C.ID_Lote > 0 ");
        metodoH = QStringLiteral("AND H.Hon_Lote > 0 ");
        break;
    case Metodo::Todos:
        break;
    }
    // solicitante adds its values to params while this text is put together, so the Comando can be
    // made only afterwards. The operator and the two dates are bound once and serve both halves by
    // name.
    const QString sql = kConsulta + QStringLiteral("AND C.Op_ID = :pOpID AND C.Con_Data BETWEEN :pDe AND :pAte ")
                        + metodoC + solicitante(f, params) + kHonorario
                        + QStringLiteral("AND H.Op_ID = :pOpID AND H.Hon_DataInicioFat BETWEEN :pDe AND :pAte ")
                        + metodoH + ordem(f.ordem);
    return Comando(sql, params);
}

Comando porNome(Modo modo, qint64 cliId, const QString &nome)
{
    QVariantMap params = base(modo, cliId);
    // The test on the joined patient also drops guides without a patient row, since a null name
    // matches no pattern.
    params.insert(QStringLiteral("pPacNome"), prefixo(nome));
    const QString sql = kConsulta + QStringLiteral("AND P.Pac_Nome LIKE :pPacNome ") + kHonorario
                        + QStringLiteral("AND P.Pac_Nome LIKE :pPacNome ") + ordem(Ordem::DataDecrescente);
    return Comando(sql, params);
}

Comando porData(Modo modo, qint64 cliId, const QDate &data)
{
    QVariantMap params = base(modo, cliId);
    // An invalid date is bound as null, and a comparison with null is not true, so the list comes
    // back empty.
    params.insert(QStringLiteral("pConData"), data.isValid() ? QVariant(data) : QVariant());
    const QString sql = kConsulta + QStringLiteral("AND C.Con_Data = :pConData ") + kHonorario
                        + QStringLiteral("AND H.Hon_DataInicioFat = :pConData ") + ordem(Ordem::DataDecrescente);
    return Comando(sql, params);
}

void Comando::aplica(Dataset &ds) const
{
    ds.close();
    DatasetSql::setSql(ds, m_sql);
    // Values left from an earlier search, such as pCop1 of a longer cooperative list, must not
    // stay when the new statement has other placeholders.
    ds.clearParams();
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        ds.setParam(it.key(), it.value());
}

void abre(Dataset &ds, const Comando &c)
{
    c.aplica(ds);
    ds.open();
}

Dinheiro total(const Dataset &ds)
{
    // Fee guides are included, since the union puts their Hon_TotalGuia under this name. A closed
    // dataset or one without the column gives the default Dinheiro.
    const int coluna = ds.fieldIndex(QStringLiteral("Con_TotalGeral"));
    if (!ds.isOpen() || coluna < 0)
        return Dinheiro();
    Dinheiro soma;
    for (int i = 0; i < ds.recordCount(); ++i)
        soma += DinheiroBanco::le(ds.valueAt(i, coluna));
    return soma;
}

} // namespace GuiasLocalizacao
