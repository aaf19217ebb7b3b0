#pragma once
// "Relatório de atendimentos por dia": appointments with their procedures and values, a total
// per appointment. The billing reports run it through ImprimeAtendimentos, their library opening
// the rows.
#include "FormImpressao.h"

#include <QPointer>

#include <functional>

class Dataset;

class TImpRelatorioAtendimentoDia : public TFormImpressao
{
    Q_OBJECT

public:
    explicit TImpRelatorioAtendimentoDia(QWidget *parent = nullptr);

    // The report's rows, opened by the caller's library.
    Dataset *dsRelatorioFaturamento = nullptr;
    // Lays the report out over dsRelatorioFaturamento with the title qrTitulo.
    void Prepara(const QString &titulo);
};

namespace frmImpRelatorioAtendimentoDia {

inline QPointer<TImpRelatorioAtendimentoDia> ImpRelatorioAtendimentoDia;

inline const QString kMsgSemResultados =
    QStringLiteral("Não foram encontrados resultados com as informações fornecidas.");

// The attendance report of the billing reports: TotalPRFat := 0; the report's dataset (on the
// shared connection) opened by `abre`, the caller's library opening its statement on it
// (FaturamentoDados::abreAtendimento); no row: kMsgSemResultados and no preview (false);
// otherwise "Relatório de atendimento" previewed (true). Errors go to the caller.
bool ImprimeAtendimentos(const std::function<void(Dataset &)> &abre, QWidget *parent = nullptr);

} // namespace frmImpRelatorioAtendimentoDia
