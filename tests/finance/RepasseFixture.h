/*
 * Each helper builds one INSERT as text with numbered placeholders and hands it to sql(), which
 * fails the running test when the database refuses it; valor() reads a single value back for the
 * checks. Rows are tied together only by the numbers the test passes: a receivable or SP/SADT line
 * repeats its appointment's codigo, a fee line its guide's number, an item its lot's. No helper
 * computes or updates another row, so totals on guides and lots are whatever the test wrote.
 */
#pragma once
// Rows of the older payouts' tests: doctors, appointments with their receivables, SP/SADT lines,
// fee guides and their lines, lots and items, each written with the few columns that matter.
#include "TestDatabase.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <gtest/gtest.h>

namespace RepasseTeste {

// These are only ids. The clinic and status noted beside them hold once the test passes the same
// ones to medico(), whose default status is "A".
constexpr qint64 kMedA = 962001;   // clinic 1, active
constexpr qint64 kMedB = 962002;   // clinic 1, active
constexpr qint64 kInativo = 962003; // clinic 1, inactive
constexpr qint64 kOutra = 962004;  // clinic 2
const QDate kHoje(2025, 3, 20);

// Covers each table the helpers below insert into, plus pagamentos, which none of them fills. A
// helper writing to a new table needs that table added here.
inline const QStringList kTabelas = {"repasse_lote", "repasse_medico", "consulta", "consulta_procedimentos",
                                     "guia_honorario", "guia_honorario_procedimentos", "recebimentos",
                                     "cad_medicos", "pagamentos"};

// ASSERT_TRUE returns from this function alone, so after a failed statement the calling helper and
// the test carry on unless the test checks for fatal failures. It also requires the return type to
// stay void.
inline void sql(const QString &texto)
{
    QSqlQuery q(TestDatabase::connection());
    ASSERT_TRUE(q.exec(texto)) << q.lastError().text().toStdString() << "\n" << texto.toStdString();
}

// A failed query and a query without rows both give an invalid QVariant, which reads as "" or 0,
// so a mistyped SELECT looks like an empty result.
inline QVariant valor(const QString &texto)
{
    QSqlQuery q(TestDatabase::connection());
    if (!q.exec(texto) || !q.next())
        return {};
    return q.value(0);
}

// The name and status go in through one arg() call, so a "%4" inside the name would not be taken
// for the status placeholder. The name lands between single quotes unescaped and must not contain
// one.
inline void medico(qint64 cli, qint64 med, const char *nome, const char *status = "A")
{
    sql(QStringLiteral("INSERT INTO cad_medicos (Cli_ID, Med_ID, Med_Data, Med_Nome, Med_Senha, Med_Mail, Med_Status, "
                       "Med_CRMNum, Med_CRMUF, Med_CRMTabTISS, Med_Conselho, Med_CRM, Med_Adm, Cbo_Codigo) VALUES "
                       "(%1, %2, '2024-01-01', '%3', '', 'x@y.example', '%4', '1', 'SP', '06', 'CRM', 'CRM1', 'N', "
                       "'225125')")
            .arg(cli)
            .arg(med)
            .arg(QString::fromUtf8(nome), QLatin1String(status)));
}

// An empty fat, proCodigo or repasse is stored as NULL, not as an empty text.
struct Consulta
{
    // The one field without a default; left out of a braced initialiser it becomes 0.
    qint64 codigo;
    qint64 med = kMedA;
    QDate dia = QDate(2025, 3, 10);
    const char *origem = "C";
    const char *tipo = "N";
    const char *fat = "F";
    const char *proCodigo = "10101012";
    double proValor = 40;
    const char *repasse = "";
    qint64 cli = 1;
    const char *status = "R";
};

// arg() fills the lowest placeholder left, so the calls must follow the numbering, not the
// struct's field order. The day replaces both %3: 2025-03-10 also gives the timestamp "2025-03-10
// 09:00".
inline void consulta(const Consulta &c)
{
    sql(QStringLiteral("INSERT INTO consulta (Cli_ID, Con_Codigo, Con_Data, Con_Hora, Con_Data_Horario, Med_ID, "
                       "Con_Status, Con_Origem, Con_Tipo, Con_FatFinaliz, Pro_Codigo, Pro_Valor, Con_repasse) VALUES "
                       "(%1, %2, '%3', '09:00', '%3 09:00', %4, '%5', '%6', '%7', NULLIF('%8', ''), NULLIF('%9', ''), "
                       "%10, NULLIF('%11', ''))")
            .arg(c.cli)
            .arg(c.codigo)
            .arg(c.dia.toString(Qt::ISODate))
            .arg(c.med)
            .arg(QLatin1String(c.status), QLatin1String(c.origem), QLatin1String(c.tipo), QLatin1String(c.fat),
                 QLatin1String(c.proCodigo))
            .arg(c.proValor)
            .arg(QLatin1String(c.repasse)));
}

// The amount fills %4 three times, as total, instalment and received value, whatever the status
// says. An empty marca becomes NULL.
inline void recebimento(qint64 codigo, qint64 conCodigo, const char *status, double recebido,
                        const char *marca = "", qint64 cli = 1)
{
    sql(QStringLiteral("INSERT INTO recebimentos (rec_Codigo, Cli_ID, rec_OrigemID, rec_OrigemInfo, "
                       "rec_DescreveOrigem, rec_Descricao, rec_parcela, rec_parcelaTotal, rec_ParcelaID, "
                       "rec_ValorTotal, rec_ValorParcela, rec_DataDocumento, rec_Status, rec_DataAReceber, "
                       "rec_ValorRecebido, rec_TipoRecebimento, Con_RepasseParticular) VALUES (%1, %2, %3, 'AGD', "
                       "'Agenda', 'Consulta', 1, 1, 0, %4, %4, '2025-03-10', '%5', '2025-03-10', %4, 'D', "
                       "NULLIF('%6', ''))")
            .arg(codigo)
            .arg(cli)
            .arg(conCodigo)
            .arg(recebido)
            .arg(QLatin1String(status), QLatin1String(marca)));
}

// total is stored as given: filme and uco are neither added to it nor checked against it.
inline void linhaSadt(qint64 id, qint64 conCodigo, double total, double filme, double uco, const char *marca = "")
{
    sql(QStringLiteral("INSERT INTO consulta_procedimentos (con_ID, Con_Codigo, Pro_Codigo, Pro_Nome, Pro_Qtde, "
                       "Pro_Aut, Pro_ValorTotal, Pro_VrFilme, Pro_VrUCO, Con_repasse) VALUES (%1, %2, '40301010', "
                       "'Exame', 1, 1, %3, %4, %5, NULLIF('%6', ''))")
            .arg(id)
            .arg(conCodigo)
            .arg(total)
            .arg(filme)
            .arg(uco)
            .arg(QLatin1String(marca)));
}

// One date serves as start, end and issue date. The guide's total stays 0 even after
// linhaHonorario() adds lines, and the doctor is named on the lines, not here.
inline void guiaHonorario(qint64 hon, QDate emissao, const char *fat = "F", qint64 cli = 1)
{
    sql(QStringLiteral("INSERT INTO guia_honorario (Hon_Codigo, Cli_ID, Pac_Codigo, Op_ID, Pac_Matricula, "
                       "Hon_NumGuiaSol, Hon_ContratadoExecutadoCNPJ, Hon_ContratadoExecutado, "
                       "Hon_ContratadoExecutanteCNPJ, Hon_ContratadoExecutante, Hon_DataInicioFat, Hon_DataFinalFat, "
                       "Hon_TotalGuia, Hon_DataEmissao, Hon_LiberaLote, Con_FatFinaliz) VALUES (%1, %2, 1, 1, '1', "
                       "'1', '1', 'H', '1', 'H', '%3', '%3', 0, '%3', 'S', NULLIF('%4', ''))")
            .arg(hon)
            .arg(cli)
            .arg(emissao.toString(Qt::ISODate), QLatin1String(fat)));
}

// Quantity is 1, so total is both unit and total value.
inline void linhaHonorario(qint64 id, qint64 hon, qint64 med, double total)
{
    sql(QStringLiteral("INSERT INTO guia_honorario_procedimentos (Hon_ProCodigo, Hon_Codigo, Pro_Codigo, Pro_Nome, "
                       "Pro_TabelaTISS, Pro_Qtde, Pro_ValorUnit, Pro_ValorTotal, Pro_VrFilme, Pro_VrUCO, Med_ID) "
                       "VALUES (%1, %2, '31001010', 'Honorário', '22', 1, %3, %3, 0, 0, %4)")
            .arg(id)
            .arg(hon)
            .arg(total)
            .arg(med));
}

// liberacao is written to RepDataPagamento, while the lot's own date is fixed. Discount and net
// value stay 0 whatever total is.
inline void lote(qint64 codigo, qint64 med, const char *origem, const char *status, QDate liberacao, qint64 cli = 1,
                 double total = 0, int qtde = 0)
{
    sql(QStringLiteral("INSERT INTO repasse_lote (Rep_Codigo, Rep_DataLote, Rep_Status, Med_ID, Cli_ID, "
                       "Rep_QtdeProcedimentos, RepVrTotal, RepDesconto, RepVrLiquido, RepDataPagamento, Rep_Origem) "
                       "VALUES (%1, '2025-03-01', '%2', %3, %4, %5, %6, 0, 0, '%7', '%8')")
            .arg(codigo)
            .arg(QLatin1String(status))
            .arg(med)
            .arg(cli)
            .arg(qtde)
            .arg(total)
            .arg(liberacao.toString(Qt::ISODate), QLatin1String(origem)));
}

// The total is worked out here: 40 with qtde 3 stores 120. The doctor is kMedA even when the lot
// belongs to another.
inline void item(qint64 loteCodigo, const char *tipo, double valor, int qtde = 1)
{
    sql(QStringLiteral("INSERT INTO repasse_medico (Rep_Lote, Con_Codigo, Con_Tipo, Con_Data, Con_Hora, Med_ID, "
                       "MedNome, Pac_Codigo, Pac_Nome, Op_Fantasia, Rep_TipoEquipe, Pro_VrUnit, Pro_Qtde, Pro_VrTotal) "
                       "VALUES (%1, 1, '%2', '2025-03-10', '09:00', %3, 'Dr. A', 1, 'Paciente', 'Op', 'Particular', "
                       "%4, %5, %6)")
            .arg(loteCodigo)
            .arg(QLatin1String(tipo))
            .arg(kMedA)
            .arg(valor)
            .arg(qtde)
            .arg(valor * qtde));
}

} // namespace RepasseTeste
