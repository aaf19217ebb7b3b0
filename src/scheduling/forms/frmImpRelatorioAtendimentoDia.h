#pragma once
// "Relatório de atendimentos por dia": appointments with their procedures and values, a total
// per appointment. The billing reports run it through ImprimeAtendimentos with their query.
#include "FormImpressao.h"

#include <QPointer>
#include <QVariantMap>

class Dataset;

class TImpRelatorioAtendimentoDia : public TFormImpressao
{
    Q_OBJECT

public:
    explicit TImpRelatorioAtendimentoDia(QWidget *parent = nullptr);

    // The report's rows: the caller sets its SQL and parameters and opens it.
    Dataset *dsRelatorioFaturamento = nullptr;
    // Lays the report out over dsRelatorioFaturamento with the title qrTitulo.
    void Prepara(const QString &titulo);
};

namespace frmImpRelatorioAtendimentoDia {

inline QPointer<TImpRelatorioAtendimentoDia> ImpRelatorioAtendimentoDia;

inline const QString kMsgSemResultados =
    QStringLiteral("Não foram encontrados resultados com as informações fornecidas.");

// The attendance report of the billing reports: TotalPRFat := 0; the query (sql with its
// parameters, on the shared connection) opened; no row: kMsgSemResultados and no preview
// (false); otherwise "Relatório de atendimento" previewed (true). Errors go to the caller.
bool ImprimeAtendimentos(const QString &sql, const QVariantMap &parametros, QWidget *parent = nullptr);

} // namespace frmImpRelatorioAtendimentoDia
