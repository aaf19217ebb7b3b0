#pragma once
// "Configurar Guias": how one operator wants its consultation ("C") and SP/SADT ("E") guides
// filled (required boxes, digits only, lengths, presets), opened modally from the operator
// registry's "Configurar" over its current operator. The rows are read and written through
// ConfiguraGuias (an operator of the session clinic only).
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TConfigurarGuias;

namespace frmConfigurarGuias {

// The operator whose rules are edited.
struct Operadora
{
    qint64 opId = 0;
    QString fantasia; // Op_Fantasia
};

inline QPointer<TConfigurarGuias> ConfigurarGuias;

} // namespace frmConfigurarGuias

class TConfigurarGuias : public QDialog
{
    Q_OBJECT

public:
    explicit TConfigurarGuias(const frmConfigurarGuias::Operadora &operadora, QWidget *parent = nullptr);
    ~TConfigurarGuias() override;

    QLabel *lbOperadora;
    QPushButton *btnSalvar;
    QTabWidget *pgGuias;
    QLineEdit *editConCodigoPadrao;
    QLabel *lbNomeProcedimento;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // One control bound to a column of one kind's row.
    enum class Tipo { Flag, Tamanho, Padrao };
    struct Campo
    {
        QString origem;
        QString coluna;
        Tipo tipo;
        QCheckBox *check = nullptr;
        QSpinBox *tamanho = nullptr;
        QList<QRadioButton *> botoes;
        int lista = 0; // GuiaAntigaCodigos::ListaPadrao of a default
    };

    void buildLayout();
    void connectHandlers();
    QWidget *abaConsulta();
    QWidget *abaSADT();
    void carrega(const QString &origem);
    void limpa(const QString &origem);
    void buscaCodigo();
    bool procuraCodigo(const QString &codigo);
    void codigoPadraoMarcado(bool marcado);
    void salvar();
    QVariantMap valores(const QString &origem) const;

    QCheckBox *flag(QWidget *aba, const QString &origem, const char *nome, const QString &legenda, const char *coluna);
    QWidget *tamanho(QWidget *aba, const QString &origem, const char *check, const QString &legenda, const char *coluna,
                     const char *edit, const char *numero, bool maximo);
    QGroupBox *padrao(QWidget *aba, const QString &origem, const char *nome, const QString &titulo, const char *coluna,
                      int lista, int colunas);

    frmConfigurarGuias::Operadora m_operadora;
    QList<Campo> m_campos;
    QCheckBox *m_codigoPadrao = nullptr;
    bool m_mostrado = false;
};
