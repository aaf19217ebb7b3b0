#pragma once
// The lines pages of the 4.00 guide editors, added to the editor's page control after
// "Cabeçalho". Kind "S" (SP/SADT): "Procedimentos", "Taxas", "Materiais e Medicamentos" and
// "Resumo"; kind "H" (individual fee): "Procedimentos" and "Resumo" with the fee captions.
//
//   TLinhasGuiaPaginas::Anfitriao a;
//   a.tipo = QStringLiteral("S");  a.origem = QStringLiteral("C");
//   a.guia = [this] { return guiaMostrada(); };
//   a.operadora = [this] { return registros().value("Op_ID").toLongLong(); };
//   ... (dataAtendimento, medicoProposto, consulta, atualiza)
//   m_paginas = new TLinhasGuiaPaginas(a, pgGuia, this);
//   m_paginas->atualiza();   // after every load of the editor
//
// The pages read the guide's lines, expenses and totals themselves (scoped by the clinic) and
// change them only through the lines service, the models service and the lines dialogs: each
// change is one transaction that locks the guide and refuses a guide in a lot, re-checked
// there; the totals are summed again after every change. After an action the pages read
// their rows again and call the host's `atualiza`.
#include "frmIncluiProcedimentosSADTv400.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class Dataset;
class DatasetGrid;
class DbConnection;
class QAction;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableView;

namespace LinhaProcedimento {
struct Profissional;
}

class TLinhasGuiaPaginas : public QWidget
{
public:
    // What the host editor gives the pages.
    struct Anfitriao
    {
        DbConnection *conn = nullptr;         // null: DmClinica->UniConnectionCliente
        qint64 cliId = 0;                     // 0: the session's clinic
        QString tipo = QStringLiteral("S");   // guide kind: "S" SP/SADT, "H" individual fee
        QString origem = QStringLiteral("C"); // the line dialog's origin: "C" clinic side, "P" billing, "H" fee
        bool faturamento = false;             // billing side (a fee guide is always billing side)
        std::function<qint64()> guia;            // the shown GuID, <= 0 none
        // The models' operator: clinic side the appointment's Op_ID, billing side / fee the
        // guide's OpNumero.
        std::function<qint64()> operadora;
        // The date of new and repriced lines: clinic side the appointment's COn_Data, billing
        // side / fee the guide's DataAtendimento.
        std::function<QDate()> dataAtendimento;
        // The professional proposed to the line and professional dialogs (0: none). Clinic side
        // the appointment's Med_ID; billing side the appointment's, or the guide's without one;
        // fee guide: the guide's Med_ID only for a guide without appointment.
        std::function<qint64()> medicoProposto;
        // The guide's appointment (Con_Codigo) for the expense dialog, -1 without one.
        std::function<qint64()> consulta;
        // The host's refresh after every change (its view, log and buttons).
        std::function<void()> atualiza;
    };

    // Creates the pages and adds them to `paginas` after the pages it already has.
    TLinhasGuiaPaginas(const Anfitriao &anfitriao, QTabWidget *paginas, QWidget *parent = nullptr);
    ~TLinhasGuiaPaginas() override;

    // Reads the shown guide's lines, expenses and totals again (call after each host load).
    void atualiza();

    // --- page "Procedimentos" ---
    QWidget *tsProcedimentos = nullptr;
    QTableView *GrProcedimentos = nullptr;
    QTableView *GrProfissionais = nullptr;
    QLabel *lbTotalProced = nullptr;         // "Total de Procedimentos"
    QPushButton *btnCarregaModelo = nullptr; // "Carregar de um modelo"
    QPushButton *btnSalvaModelo = nullptr;   // "Salvar como modelo"
    QPushButton *Button1 = nullptr;          // "Alterar um modelo"
    QPushButton *btnIncluiProced = nullptr;  // "Incluir/Alterar"
    QPushButton *Button4 = nullptr;          // "Recalcular Todos"
    QPushButton *Button5 = nullptr;          // "Alterar profissional"
    QPushButton *Button6 = nullptr;          // "Remover profissional"
    // --- page "Taxas" (kind "S") ---
    QWidget *tsTaxas = nullptr;
    QTableView *GrListaTaxas = nullptr;
    QAction *IncluirAlterar1 = nullptr; // the grid's context menu "Incluir/Alterar"
    // --- page "Materiais e Medicamentos" (kind "S", empty) ---
    QWidget *tsMateriais = nullptr;
    // --- page "Resumo" ---
    QWidget *tsResumo = nullptr;

    Dataset *dsExecutados = nullptr; // the guide's executed lines, with TabelaD and GrauPartDescreve
    Dataset *dsTaxasGuia = nullptr;  // its other expenses "01", "05", "07"
    Dataset *dsTotais = nullptr;     // its totals

    // The value label of a total on "Resumo" by its caption ("Total Geral"); null when absent.
    QLabel *totalResumo(const QString &legenda) const;

    // The handlers.
    void btnIncluiProcedClick();
    void Button4Click();
    void Button5Click();
    void Button6Click();
    void IncluirAlterar1Click();
    void btnSalvaModeloClick();
    void btnCarregaModeloClick();
    void Button1Click();

    // The edited guide's key (0 when none) and the lot of the displayed guide (0 when none).
    qint64 guiaId() const;
    qint64 loteDaGuia() const;

    // Gives `ds` the statement of dsExecutados in the lines' one order, with the degree texts;
    // the opener sets pGuiID and pCliID.
    static void preparaExecutados(Dataset &ds);

private:
    void montaProcedimentos(QTabWidget *paginas);
    void montaTaxas(QTabWidget *paginas);
    void montaResumo(QTabWidget *paginas);
    void releDados();
    void depoisDaAlteracao();
    DbConnection &conn() const;
    qint64 cliId() const;
    qint64 operadora() const;
    // The guide's own operator (OpNumero): the line and expense dialogs' price tables.
    qint64 operadoraDaGuia() const;
    QDate data() const;
    qint64 medicoProposto() const;
    // The guide's lot state read now: the refusal's text, empty when it may change.
    QString recusaEmLote(bool taxas) const;
    // recusaEmLote's refusal shown; true when the change stops there.
    bool mostraRecusa(bool taxas) const;
    // The professional of the professional dialog after it closed (chosen or only shown).
    std::optional<LinhaProcedimento::Profissional> profissionalDoDialogo(qint64 medId, const QString &grau,
                                                                         const QString &codigo) const;

    Anfitriao m_a;
    DatasetGrid *m_gradeLinhas = nullptr;
    DatasetGrid *m_gradeProfissionais = nullptr;
    DatasetGrid *m_gradeTaxas = nullptr;
    QHash<QString, QLabel *> m_totais; // "Resumo" by caption
};
