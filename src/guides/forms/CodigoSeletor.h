#pragma once
// The coded-value pickers of the guide editors: one dialog class driven by a row per member.
// The caller creates the member with the guide's current code, shows it modally and reads
// escolha() afterwards: the chosen code, the empty text for "nothing", or no value when the user
// closed it ("Fechar" or the window's button).
#include "SeletorTexto.h"

#include <QList>
#include <QString>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QPushButton;

struct CodigoSeletorLinha
{
    QString classe;                       // the member's class name: the dialog's objectName
    QString titulo;                       // window caption
    QString tituloGrupo;                  // the radio group's caption
    QStringList notas;                    // the lines of the notes above the group (may be empty)
    QList<QPair<QString, QString>> itens; // (code, item text) in item order
    bool vazioMarcaPrimeiro = false;      // an empty current code selects item 0
    QString dominio;                      // the TISS type of the codes (GuiaCodigos::dominio)
};

class TCodigoSeletor : public TSeletorTexto
{
public:
    TCodigoSeletor(const CodigoSeletorLinha &linha, const QString &atual, QWidget *parent = nullptr);

    // The item index the current code selects (-1: none), as the dialog presets it on show.
    static int indiceDoCodigo(const CodigoSeletorLinha &linha, const QString &codigo);
    // The index of the selected item, -1 when none.
    int indiceMarcado() const;
    const CodigoSeletorLinha &linha() const { return m_linha; }
    // Offers only the codes the TISS version (1..9) accepts: the other items are taken off the
    // dialog (a current code among them selects nothing). Call before showing.
    void restringeVersao(int versao);
    // The item is offered (not taken off by restringeVersao).
    bool oferecido(int indice) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void marca(int indice);
    void selecionar();

    CodigoSeletorLinha m_linha;
    QList<int> m_retirados;
    QGroupBox *RadioGroup1 = nullptr;
    QButtonGroup *m_botoes = nullptr;
    QPushButton *btnSelecionar = nullptr;
    QPushButton *btnFechar = nullptr;
};

// The rows of the seven members, for the members and the tests.
namespace SeletoresCodigo {
CodigoSeletorLinha indicadorCoberturaEspecial();
CodigoSeletorLinha regimeInternacao();
CodigoSeletorLinha indicacaoAcidente();
CodigoSeletorLinha saudeOcupacional();
CodigoSeletorLinha tipodeConsulta();
CodigoSeletorLinha motivoEncerramento();
CodigoSeletorLinha tipoAtendimento();
QList<CodigoSeletorLinha> todas();
} // namespace SeletoresCodigo
