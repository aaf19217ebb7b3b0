#pragma once
// The valuation of an operator's price table: procedures listed by text or by subclassification
// on the shared DmClinica->dsProcedimentosLista, each priced in TEditaValoresTabelas by a double
// click. Opened modally from "Cadastros" > "Tabelas" > "Valorização de Tabelas".
#include <QDialog>
#include <QPointer>

class DatasetGrid;
class LookupComboBinding;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class TValorizaProcedimento : public QDialog
{
    Q_OBJECT

public:
    explicit TValorizaProcedimento(QWidget *parent = nullptr);

    QLineEdit *editPesquisar = nullptr;
    QComboBox *lkpClassificacao = nullptr;
    QComboBox *lkpSubClassificacao = nullptr;
    QPushButton *btnLocalizar = nullptr;
    QPushButton *btnFiltrar = nullptr;
    QComboBox *lkpOperadora = nullptr;
    QTableView *GrProcedimentos = nullptr;
    QLabel *lbNota = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void localizar();
    void filtrar();
    void escolheClassificacao();
    void editaValores();
    void abreLista(const QString &codigo, const QString &nome);

    LookupComboBinding *m_classificacao = nullptr;
    LookupComboBinding *m_subclassificacao = nullptr;
    LookupComboBinding *m_operadora = nullptr;
    DatasetGrid *m_grid = nullptr;
};

namespace frmValorizaProcedimento {
inline QPointer<TValorizaProcedimento> ValorizaProcedimento;
} // namespace frmValorizaProcedimento
