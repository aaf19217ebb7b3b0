#pragma once
// "Localiza Guias": the billing desk's list of the 3.x guides of an operator and month
// (consultation, SP/SADT and fee guides together), by billing state and requester, with the
// count and the total; from it a guide opens in its editor, a fee guide is created or copied to
// another professional. Two menu tabs open it: "Faturar" (mode "P", the guides to bill) and
// "Recurso" (mode "R", the appeal copies). Each tab is its own instance, with its own mode and
// its own result.
#include "GuiasLocalizacao.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class Dataset;
class DatasetGrid;
class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTableView;
class TLocalizaGuias;

namespace frmLocalizaGuias {
// The form last opened (each tab holds its own).
inline QPointer<TLocalizaGuias> LocalizaGuias;
// The row colours by billing state (Windows colour codes).
inline constexpr qint64 CorEmLote = 8972675;     // "Conta finalizada"
inline constexpr qint64 CorFaturada = 9568255;   // "Faturada mas não enviada"
inline constexpr qint64 CorNaoFaturada = 8421631; // "Não Faturada"
// The kind icons in the shared image list: "C", "E", "H"; -1 for any other letter.
int iconeDaOrigem(const QString &origem);
// The two menu tabs: "Faturamento" > "Faturar Guias" > "Guias" > "Pendentes" (mode "P") and
// "Recurso" (mode "R").
void registra();
} // namespace frmLocalizaGuias

class TLocalizaGuias : public QWidget
{
    Q_OBJECT

public:
    // `modo` "P" pending billing, "R" appeal copies.
    explicit TLocalizaGuias(const QString &modo, QWidget *parent = nullptr);

    QString TipoChamadaLocalizaGuia;

    QLabel *lbtitulo = nullptr;
    QComboBox *lkpOperadora = nullptr;
    QGroupBox *rgMetodo = nullptr;
    QGroupBox *rgOrdenar = nullptr;
    QGroupBox *rgTipoGuiasAExibir = nullptr;
    QLineEdit *editMesAno = nullptr;
    QPushButton *btnBuscar = nullptr;
    QDateEdit *editData = nullptr;
    QPushButton *Button2 = nullptr;
    QLineEdit *editBusca = nullptr;
    QPushButton *Button1 = nullptr;
    QTableView *dbGuias = nullptr;
    QLabel *Panel6 = nullptr;
    QLabel *lbTotal = nullptr;
    QMenu *PopupMenu1 = nullptr;
    QAction *Incluir1 = nullptr;
    QAction *N1 = nullptr;
    QAction *Editar1 = nullptr;
    QAction *N2 = nullptr;
    QAction *ReplicarGuiadeHonorrio1 = nullptr;

    // The form's own result (not shared with the other tab).
    Dataset *dsFiltraGuia = nullptr;

    // Sets which pop-up items show for the mode and the current row (run before it pops up).
    void PopupMenu1Popup();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildLayout();
    void connectHandlers();
    void FormShow();
    void btnBuscarClick();
    void Button1Click();
    void Button2Click();
    void Editar1Click();
    void Incluir1Click();
    void ReplicarGuiadeHonorrio1Click();
    void pesquisa(const GuiasLocalizacao::Comando &c);
    void mostraContagem();
    void atualiza();
    void SomaTotal();
    bool temLinha() const;
    int escolha(const QList<QRadioButton *> &botoes) const;
    GuiasLocalizacao::Modo modo() const;

    DatasetGrid *grid = nullptr;
    QList<QRadioButton *> metodos;
    QList<QRadioButton *> ordens;
    QList<QRadioButton *> tiposGuia;
    std::optional<GuiasLocalizacao::Comando> ultimaPesquisa;
    bool mostrado = false;
};
