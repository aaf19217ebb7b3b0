#include "GuiaAntigaTela.h"

#include "Dataset.h"
#include "DmClinicaDados.h"
#include "FormLayout.h"
#include "frmIncluiProcedimentosSADTv400.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace GuiaAntigaTela {

TGrupoOpcoes *grupo(QWidget *parent, const char *nome, const QString &titulo, const QStringList &itens, int colunas)
{
    auto *g = new TGrupoOpcoes(titulo, itens, colunas, parent);
    g->setObjectName(QLatin1String(nome));
    for (QAbstractButton *b : g->grupo()->buttons())
        b->setObjectName(g->objectName() + QString::number(g->grupo()->id(b)));
    return g;
}

void botoes(QWidget *parent, QPushButton *&salvar, QPushButton *&cancelar, QPushButton *&imprime,
            const QString &textoImprime, QPushButton *&fechar)
{
    const int opcoes = Forms::BarButtonNoAutoDefault;
    salvar = Forms::button(parent, "Button1", QStringLiteral("Salvar"), opcoes);
    cancelar = Forms::button(parent, "Button2", QStringLiteral("Cancelar"), opcoes);
    imprime = Forms::button(parent, "btnConImprime", textoImprime, opcoes);
    fechar = Forms::button(parent, "Button3", QStringLiteral("Fechar"), opcoes);
}

QHBoxLayout *barra(std::initializer_list<QPushButton *> botoes)
{
    auto *l = new QHBoxLayout;
    l->addStretch(1);
    for (QPushButton *b : botoes)
        l->addWidget(b);
    return l;
}

QHBoxLayout *topo(QWidget *parent, QLabel *logo, QLabel *operadora, QLabel *titulo, QLabel *codigo)
{
    auto *l = new QHBoxLayout;
    l->addWidget(logo);
    l->addWidget(operadora);
    l->addWidget(titulo, 1);
    l->addWidget(new QLabel(QStringLiteral("Código:"), parent));
    l->addWidget(codigo);
    return l;
}

QString codigoDe(const QStringList &codigos, int item)
{
    return item >= 0 && item < codigos.size() ? codigos.at(item) : QString();
}

QVariantMap linhaAtual(const Dataset &ds)
{
    QVariantMap m;
    if (!ds.isOpen() || ds.isEmpty() || ds.recNo() < 0)
        return m;
    for (const QString &f : ds.fieldNames())
        m.insert(f, ds.value(f));
    return m;
}

QString mostraOperadora(QLabel *nome, QLabel *logo)
{
    const CatalogDataset &op = *DmClinica->dsOperadoraGuia;
    const bool temOp = op.isOpen() && !op.isEmpty();
    nome->setText(temOp ? op.value(QStringLiteral("Op_Nome")).toString() : QString());
    const QImage imagem = temOp ? QImage::fromData(op.value(QStringLiteral("Op_Logomarca")).toByteArray()) : QImage();
    logo->setPixmap(imagem.isNull() ? QPixmap()
                                    : QPixmap::fromImage(imagem).scaled(logo->size(), Qt::KeepAspectRatio));
    return temOp ? op.value(QStringLiteral("Op_RegANS")).toString() : QString();
}

} // namespace GuiaAntigaTela
