/*
 * Builds the help's tables as lists made anew at each call, and answers two kinds of question from
 * them. One path goes from a window and its focused widget through the topic rows to a page and
 * anchor; the other goes from the key rows to tooltip lines or to the HTML of the keys page. The
 * tables are joined only by text: objectNames link widgets, topics and keys, and page names link
 * topics to titles. A misspelt name therefore raises no error, it just finds no row and falls
 * through to the caller's default.
 */
#include "ui/helptopics.h"

#include <QMessageBox>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

// The texts hold accented Portuguese letters and dashes, which take several bytes in UTF-8. "ã" is
// two bytes, and reading it as Latin-1, as is done for the plain names below, would show two wrong
// characters.
QString u(const char* text)
{
    return QString::fromUtf8(text);
}

// Both names must match exactly, and the first matching row wins. An empty `control` asks for the
// window's own row, because that row stores "" in its control column. The result is null when no
// row fits, so the caller can try the next candidate.
const HelpTopic* topicFor(const QString& window, const QString& control)
{
    // Static because the function returns a pointer to an element: with a local list that pointer
    // would dangle on return. The list is filled at the first call and, being const, is never
    // reallocated afterwards.
    static const QList<HelpTopic> topics = helpTopics();
    for (const HelpTopic& topic : topics)
        if (window == QLatin1String(topic.window) && control == QLatin1String(topic.control))
            return &topic;
    return nullptr;
}

// Page and anchor names are plain ASCII, so Latin-1 is enough. An empty anchor column gives an
// empty anchor.
HelpTarget targetOf(const HelpTopic& topic)
{
    return { QLatin1String(topic.page), QLatin1String(topic.anchor) };
}

} // namespace

// Each name has to equal the page column of the topic rows that lead to it, letter for letter. A
// topic whose page is absent here still yields a target, but its title comes out empty.
QList<HelpPage> helpPages()
{
    return {
        { QStringLiteral("inicio"), u("Primeiros passos") },
        { QStringLiteral("principal"), u("A janela principal") },
        { QStringLiteral("numeros"), u("Os números") },
        { QStringLiteral("experimento"), u("O experimento") },
        { QStringLiteral("transferencia"), u("Área de transferência e desfazer") },
        { QStringLiteral("teclado"), u("Teclado") },
        { QStringLiteral("mensagens"), u("Mensagens") },
        { QStringLiteral("passos"), u("Janela Passos da Eliminação") },
        { QStringLiteral("precisao"), u("Precisão e pivoteamento") },
        { QStringLiteral("metodos"), u("Outros métodos") },
        { QStringLiteral("probabilidade"), u("Janela Probabilidade") },
        { QStringLiteral("detalhes"), u("Janela Detalhes do Experimento") },
        { QStringLiteral("salvar"), u("Janela Salvar Matriz") },
        { QStringLiteral("abrir"), u("Janela Abrir Matriz") },
        { QStringLiteral("config"), u("Janela Config") },
        { QStringLiteral("sobre"), u("Janela Sobre") },
        { QStringLiteral("praticar"), u("Janela Praticar o Escalonamento") },
        { QStringLiteral("ajuda"), u("Como usar esta ajuda") },
    };
}

// A linear search over a list built for this call. The title is returned by value, so it outlives
// that list.
QString helpPageTitle(const QString& name)
{
    for (const HelpPage& page : helpPages())
        if (page.name == name)
            return page.title;
    return {};
}

// Row order matters twice: the lookup takes the first match, and the keys page lists its windows
// in the order of their rows here. Each window needs one row with an empty control, which serves
// as its fallback and as its section on the keys page; a second one would print that section
// twice. The control column must be "" and not null, since its first character is read directly.
QList<HelpTopic> helpTopics()
{
    // Several controls may share one place: EdtOrd1 and EdtOrd2 both lead to the anchor EdtOrd1 of
    // the page principal.
    return {
        { "FrmVelquor", "", "principal", "" },
        { "FrmVelquor", "EdtOrd1", "principal", "EdtOrd1" },
        { "FrmVelquor", "EdtOrd2", "principal", "EdtOrd1" },
        { "FrmVelquor", "GridMat", "principal", "GridMat" },
        { "FrmVelquor", "EdtNume", "principal", "EdtNume" },
        { "FrmVelquor", "EdtDete", "principal", "EdtDete" },
        { "FrmProb", "", "probabilidade", "" },
        { "FrmSobre", "", "sobre", "" },
        { "FrmConfig", "", "config", "" },
        { "FrmSalvar", "", "salvar", "" },
        { "FrmAbrir", "", "abrir", "" },
        { "FrmPassos", "", "passos", "" },
        { "FrmPassos", "CmbAritmetica", "precisao", "aritmetica" },
        { "FrmPassos", "SpnPrecisao", "precisao", "aritmetica" },
        { "FrmPassos", "CmbPivoteamento", "precisao", "estrategias" },
        { "FrmPassos", "TabEstrategias", "precisao", "comparacao" },
        { "FrmPassos", "CmbMetodo", "metodos", "" },
        { "FrmPassos", "CmbFila", "metodos", "laplace" },
        { "FrmDetalhes", "", "detalhes", "" },
        { "FrmPraticar", "", "praticar", "" },
        { "FrmPraticar", "CmbMetodoPratica", "metodos", "" },
        { "FrmPraticar", "CmbFilaPratica", "metodos", "pratica" },
        { "FrmAjuda", "", "ajuda", "" },
    };
}

// Tries the most specific row first. In FrmPassos, focus on CmbFila gives page metodos at anchor
// laplace, while focus on a named control without a row, nor any such parent, ends at the window's
// row, page passos. A null `focus` skips the control search, and a null `window` goes straight to
// the first page.
HelpTarget helpTarget(const QWidget* window, const QWidget* focus)
{
    // Has to come before the walk: a message box opened over the main window has no row of its
    // own, so the walk would go on to its parent and answer with the page principal.
    if (qobject_cast<const QMessageBox*>(window))
        return { QStringLiteral("mensagens"), {} };
    // Each step goes from a window to the top-level window of its parent widget, that is, to the
    // one it was opened from. The parent is tested before window() is called on it, and a window
    // without a parent ends the walk.
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr) {
        const QString name = w->objectName();
        // The focus belongs to the window asked about, so controls are looked up only in the first
        // round. The climb stops at the window itself; otherwise it would go on into the widgets
        // of the opener and look them up under the wrong window name.
        if (w == window)
            for (const QWidget* control = focus; control && control != w; control = control->parentWidget())
                if (const HelpTopic* topic = topicFor(name, control->objectName()))
                    return targetOf(*topic);
        if (const HelpTopic* topic = topicFor(name, QString()))
            return targetOf(*topic);
    }
    // Reached when neither the window nor any window it was opened from has a row.
    return { QStringLiteral("inicio"), {} };
}

// The rows are descriptions only; nothing here binds a key. The same key may stand in several
// windows with different meanings: Alt+L is Limpar in the main window and the linear scale in
// FrmDetalhes. Rows of one window need not be adjacent, since readers filter by window, but their
// relative order is the order shown in its table.
QList<KeyEntry> programKeys()
{
    const QString main = QStringLiteral("FrmVelquor");
    // The F1 row has an empty window and a hint, the pair that keyHelpLine() searches for. A hint
    // on a main window row adds a line to that window's tooltips, so most rows leave it empty.
    return {
        { {}, u("F1"),
            u("Abre esta ajuda na página da janela; na janela principal, no campo que tem o foco."),
            u("ajuda") },
        { main, u("Alt+D"), u("DetMat: calcula o determinante da matriz da grade."), {} },
        { main, u("Alt+R"), u("RandMat: preenche a matriz com números sorteados."), {} },
        { main, u("Alt+P"), u("ProMat: faz o experimento da probabilidade de inversão."), {} },
        { main, u("Alt+L"), u("Limpar: esvazia a grade e os campos."), {} },
        { main, u("Alt+S"), u("Salvar: abre a janela Salvar Matriz."), {} },
        { main, u("Alt+A"), u("Abrir: abre a janela Abrir Matriz (depois do primeiro Limpar)."), {} },
        { main, u("Alt+I"), u("Imprimir: ainda não imprime; mostra um aviso."), {} },
        { main, u("Alt+C"), u("Config: abre a janela Config."), {} },
        { main, u("Alt+O"), u("Sobre...: abre a janela Sobre."), {} },
        { main, u("Alt+F"), u("Fechar: fecha o programa."), {} },
        { main, u("Alt+N"), u("Vai para o campo Nº de Matrizes."), {} },
        { main, u("Ctrl+Tab"), u("Vai para o campo seguinte: ordem, grade, Nº de Matrizes."), {} },
        { main, u("Ctrl+Shift+Tab"), u("Vai para o campo anterior."), {} },
        { main, u("Tab"),
            u("Do campo da ordem para a grade; na grade, para a célula seguinte (da última volta à "
              "primeira)."),
            {} },
        { main, u("Shift+Tab"), u("Na grade, para a célula anterior."), {} },
        { main, u("Enter"), u("Sai do campo da ordem ou de Nº de Matrizes como o Tab."), {} },
        { main, u("F3"), u("Abre os passos da eliminação da matriz da grade."), u("passos da eliminação") },
        { main, u("F4"), u("Abre a prática do escalonamento da matriz da grade."), u("praticar") },
        { main, u("Ctrl+Shift+C"), u("Copia o determinante inteiro."), {} },
        { main, u("Ctrl+C"), u("Na grade: copia as células selecionadas."), {} },
        { main, u("Ctrl+V"), u("Na grade: cola a partir da célula atual."), {} },
        { main, u("Del"), u("Na grade: esvazia as células selecionadas."), {} },
        { main, u("Esc"), u("Na grade: desfaz a edição da célula que está sendo digitada."), {} },
        { main, u("Ctrl+Z"), u("Desfaz o último passo (até 100)."), {} },
        { main, u("Ctrl+Y ou Ctrl+Shift+Z"), u("Refaz o passo desfeito."), {} },
        { QStringLiteral("FrmProb"), u("Alt+F"),
            u("Fechar: fecha a janela e esvazia os campos da janela principal."), {} },
        { QStringLiteral("FrmProb"), u("F3"), u("Abre os detalhes do experimento."), {} },
        { QStringLiteral("FrmDetalhes"), u("Alt+T"), u("Copiar texto: copia o texto dos detalhes."), {} },
        { QStringLiteral("FrmDetalhes"), u("Alt+I"), u("Copiar imagem: copia o gráfico."), {} },
        { QStringLiteral("FrmDetalhes"), u("Alt+C"),
            u("Escala completa 0–100 %: o eixo vertical inteiro em vez de ampliado."), {} },
        { QStringLiteral("FrmDetalhes"), u("Alt+L"),
            u("Escala linear: o eixo horizontal linear em vez de log."), {} },
        { QStringLiteral("FrmDetalhes"), u("Alt+F"), u("Fechar."), {} },
        { QStringLiteral("FrmDetalhes"), u("Esc"), u("Fecha a janela."), {} },
        { QStringLiteral("FrmPassos"), u("Alt+M"),
            u("Método: a eliminação de Gauss ou as regras de Sarrus, de Laplace e de Chió."), {} },
        { QStringLiteral("FrmPassos"), u("Alt+H"),
            u("Linha ou coluna: a fila pela qual o teorema de Laplace desenvolve."), {} },
        { QStringLiteral("FrmPassos"), u("Alt+T"), u("Copiar texto: copia os passos como texto."), {} },
        { QStringLiteral("FrmPassos"), u("Alt+L"), u("Copiar LaTeX: copia os passos em LaTeX."), {} },
        { QStringLiteral("FrmPassos"), u("Alt+X"),
            u("Frações exatas: mostra ao lado de cada etapa a mesma eliminação em frações exatas."), {} },
        { QStringLiteral("FrmPassos"), u("Alt+R"),
            u("Continuar com troca de linhas: após um pivô zero, continua a eliminação só nesta janela."), {} },
        { QStringLiteral("FrmPassos"), u("Alt+A"),
            u("Aritmética: textos de 15 dígitos, ou t dígitos com arredondamento ou truncamento."), {} },
        { QStringLiteral("FrmPassos"), u("Alt+C"), u("Precisão t: quantos dígitos guarda a aritmética de t dígitos."),
            {} },
        { QStringLiteral("FrmPassos"), u("Alt+V"),
            u("Pivoteamento: sem troca de linhas, troca no pivô zero, parcial ou total."), {} },
        { QStringLiteral("FrmPassos"), u("Alt+P"),
            u("Praticar: abre a prática do escalonamento desta matriz."), {} },
        { QStringLiteral("FrmPassos"), u("Alt+F"), u("Fechar."), {} },
        { QStringLiteral("FrmPassos"), u("Esc"), u("Fecha a janela."), {} },
        { QStringLiteral("FrmAbrir"), u("Alt+A"), u("Abrir: carrega a matriz marcada na janela principal."),
            {} },
        { QStringLiteral("FrmAbrir"), u("Alt+I"), u("Imprimir: não faz nada."), {} },
        { QStringLiteral("FrmAbrir"), u("Alt+P"), u("Apagar: esvazia a matriz marcada."), {} },
        { QStringLiteral("FrmAbrir"), u("Alt+F"), u("Fechar."), {} },
        { QStringLiteral("FrmConfig"), u("Alt+S"), u("Salvar: guarda as configurações."), {} },
        { QStringLiteral("FrmConfig"), u("Alt+L"), u("Limpar: desmarca o tipo e esvazia o máximo."), {} },
        { QStringLiteral("FrmConfig"), u("Alt+F"), u("Fechar: fecha sem guardar."), {} },
        { QStringLiteral("FrmSobre"), u("Alt+F"), u("Fechar."), {} },
        { QStringLiteral("FrmProb"), u("Esc"), u("Fecha a janela, como o fechar da barra de título."), {} },
        { QStringLiteral("FrmSobre"), u("Esc"), u("Fecha a janela, como o fechar da barra de título."), {} },
        { QStringLiteral("FrmConfig"), u("Esc"), u("Fecha a janela, como o fechar da barra de título."), {} },
        { QStringLiteral("FrmSalvar"), u("Esc"), u("Fecha a janela, como o fechar da barra de título."), {} },
        { QStringLiteral("FrmAbrir"), u("Esc"), u("Fecha a janela, como o fechar da barra de título."), {} },
        { QStringLiteral("FrmPraticar"), u("Alt+S"),
            u("Sortear exercício: um exercício novo na ordem escolhida."), {} },
        { QStringLiteral("FrmPraticar"), u("Alt+L"), u("Com troca de linhas: marca ou desmarca."), {} },
        { QStringLiteral("FrmPraticar"), u("Alt+H"),
            u("Teorema de Laplace: a linha ou coluna do desenvolvimento."), {} },
        { QStringLiteral("FrmPraticar"), u("Alt+C"),
            u("Conferir: confere a etapa, a troca ou o determinante."), {} },
        { QStringLiteral("FrmPraticar"), u("Alt+D"), u("Dica: a próxima operação de linha."), {} },
        { QStringLiteral("FrmPraticar"), u("Alt+M"), u("Mostrar etapa: preenche a resposta certa."), {} },
        { QStringLiteral("FrmPraticar"), u("Alt+V"), u("Voltar: a etapa anterior, com as suas respostas."),
            {} },
        { QStringLiteral("FrmPraticar"), u("Alt+P"), u("Próxima etapa, quando esta está certa."), {} },
        { QStringLiteral("FrmPraticar"), u("Alt+T"), u("Copiar texto: copia o exercício resolvido."), {} },
        { QStringLiteral("FrmPraticar"), u("Alt+F"), u("Fechar."), {} },
        { QStringLiteral("FrmPraticar"), u("Esc"), u("Fecha a janela."), {} },
        { QStringLiteral("FrmPraticar"), u("Ctrl+C"), u("Nas grades: copia as células selecionadas."), {} },
        { QStringLiteral("FrmPraticar"), u("Ctrl+V"), u("Na resposta: cola a partir da célula atual."), {} },
        { QStringLiteral("FrmPraticar"), u("Del"), u("Na resposta: esvazia as células selecionadas."), {} },
        { QStringLiteral("FrmPraticar"), u("Ctrl+Z"), u("Na resposta: desfaz a última edição."), {} },
        { QStringLiteral("FrmPraticar"), u("Ctrl+Y"), u("Na resposta: refaz a edição desfeita."), {} },
        { QStringLiteral("FrmAjuda"), u("Alt+V"), u("Voltar à página anterior."), {} },
        { QStringLiteral("FrmAjuda"), u("Alt+A"), u("Avançar para a página seguinte."), {} },
        { QStringLiteral("FrmAjuda"), u("Enter"), u("No campo Buscar: a próxima ocorrência na página."), {} },
        { QStringLiteral("FrmAjuda"), u("Esc"), u("Fecha a ajuda."), {} },
    };
}

// With the present rows the result is three lines: "F3: passos da eliminação", "F4: praticar" and
// "F1: ajuda".
QString keyHintLines()
{
    QStringList lines;
    for (const KeyEntry& key : programKeys())
        if (key.window == QLatin1String("FrmVelquor") && !key.hint.isEmpty())
            lines << key.keys + QStringLiteral(": ") + key.hint;
    // F1 comes first in the key list but its window is empty, so the loop passes over it; adding
    // it here puts it last.
    lines << keyHelpLine();
    return lines.join(QLatin1Char('\n'));
}

// Takes the first row that has no window and has a hint. If there were none, the result would be
// empty and keyHintLines() would end in a blank line.
QString keyHelpLine()
{
    for (const KeyEntry& key : programKeys())
        if (key.window.isEmpty() && !key.hint.isEmpty())
            return key.keys + QStringLiteral(": ") + key.hint;
    return {};
}

// Starts with the keys that work everywhere, then gives a section to each window that has both a
// window row among the topics and at least one key. Keys of a window without such a row would not
// appear on the page at all.
QString keysTableHtml()
{
    // Fetched once and shared by the lambdas below, because programKeys() builds the whole list at
    // every call and the list is scanned again for every window.
    const QList<KeyEntry> keys = programKeys();
    const auto table = [&](const QString& window) {
        QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">");
        // Both texts go into one arg() call, which fills %1 and %2 in a single pass, so a percent
        // sign inside a text, as in "0–100 %", is never taken for a place marker. Escaping keeps
        // characters such as < and & from being read as markup.
        for (const KeyEntry& key : keys)
            if (key.window == window)
                html += QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                            .arg(key.keys.toHtmlEscaped(), key.what.toHtmlEscaped());
        return html + QStringLiteral("</table>");
    };
    // The empty name selects the rows whose window is empty, at present only F1.
    QString html = QStringLiteral("<h2>Em todas as janelas</h2>") + table(QString());
    for (const HelpTopic& topic : helpTopics()) {
        // A non-empty control means a row for a part of a window. Without this skip FrmPassos,
        // with six control rows beside its own, would get its table seven times.
        if (*topic.control)
            continue;
        const QString window = QLatin1String(topic.window);
        const bool any
            = std::any_of(keys.begin(), keys.end(), [&](const KeyEntry& k) { return k.window == window; });
        // Avoids a heading above an empty table when a window has a help page but no keys.
        if (!any)
            continue;
        const QString page = QLatin1String(topic.page);
        // The link is relative: page "principal" becomes principal.html, so it resolves beside the
        // page that shows the table. The arg() call applies to the heading alone; the table's HTML
        // is appended afterwards and is not searched for place markers.
        html += QStringLiteral("<h2><a href=\"%1.html\">%2</a></h2>")
                    .arg(page, helpPageTitle(page).toHtmlEscaped())
            + table(window);
    }
    return html;
}
