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
#include "Aberturas.h"
#include "RecebimentoAntigoRegras.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class QAction;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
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

class TGuiaHonorarioIndividualRecebimentoGlosa : public QDialog
{
public:
    explicit TGuiaHonorarioIndividualRecebimentoGlosa(const Aberturas::RecebimentoGuia3x &abertura,
                                                      QWidget *parent = nullptr);
    ~TGuiaHonorarioIndividualRecebimentoGlosa() override;

    QPushButton *Button1 = nullptr, *Button2 = nullptr, *btnConImprime = nullptr, *Button3 = nullptr,
                *Button5 = nullptr;
    QTableView *dbProcedimento = nullptr, *dbProfissionais = nullptr;
    QPlainTextEdit *MemInfoGeral = nullptr;
    QFrame *PanInformarGlosa = nullptr;
    QLabel *lbProNome = nullptr, *lbProValorTotal = nullptr;
    QLineEdit *DBEdit3 = nullptr, *DBEdit4 = nullptr;
    QPushButton *btnSalvaGlosa = nullptr;
    QLineEdit *DBEdit1 = nullptr, *DBEdit2 = nullptr;
    QCheckBox *ckbFinalizar = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr; // the receipt note (Hon_ObservacaoGuia)
    QMenu *PopupProcedimentos = nullptr;
    QAction *Recebida1 = nullptr, *PossuiGlosa1 = nullptr, *GlosaTotal1 = nullptr, *Norecebida1 = nullptr,
            *Marcartodoscomorecebidos1 = nullptr, *Marcartodoscomoglosa1 = nullptr;

    // The guide row as the form holds it, and whether it is "in edit" (changes not saved).
    const QVariantMap &guia() const { return m_guia; }
    bool editando() const { return m_editando; }
    // The text a header field shows (by column, e.g. "Hon_TotalGuia").
    QString valorExibido(const QString &coluna) const;

    // The handlers.
    void acao(RecebimentoAntigo::Acao acao);
    void todos(RecebimentoAntigo::Acao acao);
    void PossuiGlosa1Click();
    void DBEdit3Change();
    void btnSalvaGlosaClick();
    void SomaProcedHonorario();
    // "Salvar": true when the guide was saved (or there was nothing to save).
    bool Button1Click();
    void Button2Click();
    void Button3Click();
    void btnConImprimeClick();
    void Button5Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void recarregaLinhas();
    void mostraGuia();
    bool fechadaPeloLote() const;
    std::optional<RecebimentoAntigo::Linha> linhaCorrente() const;
    bool grava(qint64 id, const RecebimentoAntigo::Valores &v);

    Aberturas::RecebimentoGuia3x m_abertura;
    bool m_mostrado = false;
    bool m_editando = false;
    QVariantMap m_guia;
    QList<QVariantMap> m_linhas;
    qint64 m_linhaPainel = 0;
    QStandardItemModel *m_modeloProc = nullptr, *m_modeloProf = nullptr;
    QList<std::pair<QString, QLabel *>> m_campos;
};
