#pragma once
// "Assistente de recebimento de guia": what the operator paid and denied for one TISS 4.00
// guide, line by line with reasons or all at once, its expenses, the closing and reopening of
// its account, the receipt date and remarks. Opened modally by the billing worklist's manual
// receipt (Aberturas::kAssistenteRecebimentoGuia); every step is written at once through
// RecebimentoGuiaGravacao and the guide is read again after it. A guide of another clinic shows
// an empty wizard that writes nothing. The drug and material page the guide tables keep no
// receipt for is not built.
#include "Aberturas.h"
#include "Dinheiro.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QVariantMap>

#include <optional>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class TAssistenteRecebimentoGuia;

namespace frmAssistenteRecebimentoGuia {
inline QPointer<TAssistenteRecebimentoGuia> AssistenteRecebimentoGuia;
} // namespace frmAssistenteRecebimentoGuia

class TAssistenteRecebimentoGuia : public QDialog
{
public:
    explicit TAssistenteRecebimentoGuia(const Aberturas::AssistenteRecebimentoGuia &abertura,
                                        QWidget *parent = nullptr);
    ~TAssistenteRecebimentoGuia() override;

    QLabel *lbTitulo = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *tsCabecalho = nullptr, *tsProcedimentos = nullptr, *tsTaxas = nullptr, *tsResumo = nullptr;
    QPlainTextEdit *memLog = nullptr;
    QTableView *DBGrid1 = nullptr, *DBGrid2 = nullptr, *GrListaTaxas = nullptr;
    QPushButton *Button10 = nullptr, *Button11 = nullptr, *Button12 = nullptr; // items: receive, deny, clear
    QPushButton *Button15 = nullptr, *Button14 = nullptr, *Button13 = nullptr; // expenses: receive, deny, clear
    QPushButton *Button19 = nullptr, *Button1 = nullptr, *Button21 = nullptr, *Button8 = nullptr;
    QPushButton *DBText26 = nullptr; // the receipt date (click to change)
    QPlainTextEdit *DBMemo1 = nullptr; // the remarks (click to add)
    QLabel *lbSituacao = nullptr;

    // The guide row as last read (empty: no guide), its lines and listed expenses.
    const QVariantMap &guia() const { return m_guia; }
    const QList<QVariantMap> &itens() const { return m_itens; }
    const QList<QVariantMap> &despesas() const { return m_despesas; }
    // The text a "Resumo" total shows (by its field name, e.g. "VrTotalProcedGlosa").
    QString resumo(const QString &campo) const;

    // The handlers (also called by the tests on the current row).
    void DBGrid1DblClick();
    void GrListaTaxasDblClick();
    void itensTodos(int acao);
    void despesasTodas(int acao);
    void todos(int acao, bool despesas);
    void Button19Click();
    void Button1Click();
    void Button21Click();
    void DBText26Click();
    void DBMemo1Click();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void FormShow();
    void recarrega();
    void mostraItens();
    void mostraDespesas();
    void mostraResumo();
    // Asks "Teve glosa?" and, on Yes, the reason and value: false when the user gave up or the
    // value was refused (told); glosa stays empty for a receipt in full.
    template <class Glosa>
    bool perguntaGlosa(Dinheiro faturado, std::optional<Glosa> &glosa, int maxMotivo);
    template <class Resultado>
    void conclui(const Resultado &r);

    qint64 m_guId = -1;
    bool m_mostrado = false;
    QVariantMap m_guia;
    QList<QVariantMap> m_itens, m_despesas;
    QStandardItemModel *m_modeloItens = nullptr, *m_modeloProfissionais = nullptr, *m_modeloDespesas = nullptr;
    QList<std::pair<QString, QLabel *>> m_resumo;
    QList<std::pair<QString, QLabel *>> m_cabecalho;
};
