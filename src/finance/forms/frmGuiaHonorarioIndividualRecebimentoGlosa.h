#pragma once
// "Guia de Honorario Individual Recebimento/Glosa": what the operator paid and denied for one
// billed 3.x individual fee guide, line by line, the guide's totals from its lines, "Finalizar
// conta", the receipt note (kept in Hon_ObservacaoGuia), the print and the appeal. Opened modally
// by the lot receipt screen with the clinic, the guide and its lot
// (Aberturas::kRecebimentoHonorario3x).
//
// The guide row is held by the form, "in edit" from opening: the recompute, the denial box, the
// check box and the note change it in memory; "Salvar" writes it through
// RecebimentoAntigoGravacao::salvaGuia (the guide, its receivable "GUH" and the lot state in one
// transaction). Line values are written one by one as each action runs, each re-checked on the
// row (guide finished by its lot, then the line's payout mark). "Cancelar" drops what was typed
// in the line's denial panel; the close box writes nothing.
#include "RecebimentoAntigoGuiaTela.h"

#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class QStandardItemModel;
class QTableView;
class TGuiaHonorarioIndividualRecebimentoGlosa;

namespace frmGuiaHonorarioIndividualRecebimentoGlosa {
inline QPointer<TGuiaHonorarioIndividualRecebimentoGlosa> GuiaHonorarioIndividualRecebimentoGlosa;

// "Imprimir": the fee guide's print (kept with the fee editor), given the stored guide row (with
// Pac_Nome, Op_Nome, Op_RegANS, Op_Logomarca) and its lines; filled by the program body.
using Impressao = std::function<void(QWidget *form, const QVariantMap &guia, const QList<QVariantMap> &linhas)>;
void defineImpressao(Impressao impressao);
} // namespace frmGuiaHonorarioIndividualRecebimentoGlosa

class TGuiaHonorarioIndividualRecebimentoGlosa : public RecebimentoAntigoGuiaTela
{
public:
    explicit TGuiaHonorarioIndividualRecebimentoGlosa(const Aberturas::RecebimentoGuia3x &abertura,
                                                      QWidget *parent = nullptr);
    ~TGuiaHonorarioIndividualRecebimentoGlosa() override;

    // The lines (one grid each for the procedures and their professionals, on the same rows).
    QTableView *dbProcedimento = nullptr, *dbProfissionais = nullptr;

    // The handlers.
    void DBEdit3Change();
    void SomaProced() override;
    void Button2Click() override;
    void btnConImprimeClick() override;
    void Button5Click() override;

protected:
    QString textoCampo(const QString &coluna, const QVariant &v) const override;
    void recarregaLinhas() override;
    QVariantMap valoresGuia(qint64 glosa) override;

private:
    QStandardItemModel *m_modeloProc = nullptr, *m_modeloProf = nullptr;
};
