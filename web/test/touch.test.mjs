// The game on a phone, in both orientations: the picture and the row of touch keys laid out
// for it, and a whole opening played by touch and the phone keyboard's text alone, each screen
// the desktop's for the same keys.
import { test } from "node:test";
import assert from "node:assert/strict";
import { servedBrowser } from "./fixture.mjs";
import { join } from "node:path";
import { fixedClock, headlessFrame, keyboard, openIn, shownPicture, untilFrame, webBuild } from "./support.mjs";

const fixture = servedBrowser(join(webBuild, "site"));

const phones = [
  { name: "portrait", viewport: { width: 390, height: 844 } },
  { name: "landscape", viewport: { width: 844, height: 390 } },
].map((p) => ({ ...p, options: { viewport: p.viewport, isMobile: true, hasTouch: true, deviceScaleFactor: 3 } }));
const keyNames = ["Carta 1", "Carta 2", "Carta 3", "Ruba il mazzetto", "Prendi dal tavolo", "Lascia sul tavolo",
                  "Invio", "Esci"];

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

test("on a phone the picture fills its side, the keys beside it, nothing outside the screen", async () => {
  for (const { name, viewport, options } of phones) {
    const page = await openIn(fixture.browser, fixture.server.url, options);
    const layout = await page.evaluate((names) => {
      const rect = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
      const buttons = [...document.querySelectorAll("button")].filter((b) => b.offsetParent);
      const named = names.map((n) => buttons.find((b) => (b.getAttribute("aria-label") ?? b.textContent.trim()) === n));
      const field = document.getElementById("campo");
      scrollTo(0, 500);
      return {
        canvas: rect(document.getElementById("schermo")),
        row: rect(document.getElementById("tasti")),
        keys: named.map((b) => b && rect(b)),
        field: rect(field),
        fieldOpacity: getComputedStyle(field).opacity,
        scrolled: [scrollX, scrollY],
        extent: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
        touchAction: getComputedStyle(document.body).touchAction,
      };
    }, keyNames);
    const c = layout.canvas;
    if (name === "portrait") {
      assert.ok(c.width >= 0.9 * viewport.width && c.top <= 1, `${name}: ${JSON.stringify(c)}`);
      assert.ok(layout.row.top >= c.bottom - 0.5, `${name}: the row under the picture`);
    } else {
      assert.ok(c.height >= 0.8 * viewport.height, `${name}: ${JSON.stringify(c)}`);
      assert.ok(layout.row.left >= c.right - 0.5, `${name}: the row beside the picture`);
    }
    for (const [i, key] of layout.keys.entries()) {
      assert.ok(key, `${name}: a button named ${keyNames[i]}`);
      assert.ok(key.width >= 44 && key.height >= 44, `${name}: ${keyNames[i]} ${JSON.stringify(key)}`);
      assert.ok(!overlap(key, c), `${name}: ${keyNames[i]} covers the picture`);
      assert.ok(key.left >= 0 && key.top >= 0 && key.right <= viewport.width && key.bottom <= viewport.height,
                `${name}: ${keyNames[i]} outside the screen: ${JSON.stringify(key)}`);
    }
    assert.ok(!overlap(layout.field, c) && layout.fieldOpacity === "0", `${name}: the text field`);
    assert.deepEqual(layout.scrolled, [0, 0], `${name}: the page scrolls`);
    assert.ok(layout.extent[0] <= viewport.width && layout.extent[1] <= viewport.height, `${name}: ${layout.extent}`);
    assert.equal(layout.touchAction, "manipulation");
    // The picture is sharp-scaled on the phone's device pixels.
    const p = await shownPicture(page);
    assert.equal(p.wrong, 0, `${name}: device pixels off their game pixel's colour: ${JSON.stringify(p)}`);
    assert.equal(p.spill, 0, `${name}: the canvas beyond the picture`);
    assert.ok(p.blockError < 12, `${name}: block means differ by ${p.blockError}`);
    await page.context().close();
  }
});

// The end's words and button inside the screen, the button big enough for a thumb, and nothing
// of the program's last picture or keys left on the page.
async function cleanEnd(page, viewport, what) {
  await page.waitForSelector("#fine", { state: "visible", timeout: 5000 });
  // The end's layout is the page's only once a rendering update has run its resize observers,
  // which centre the hidden picture and move the band under it: before that the band still
  // lies where the row of keys left room, over the button.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  const end = await page.evaluate(() => {
    const rect = (id) => { const r = document.getElementById(id).getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
    const shown = (id) => { const e = document.getElementById(id); return e.checkVisibility({ visibilityProperty: true }); };
    const button = rect("ancora");
    // What the screen shows at the button's centre is the button.
    const hit = document.elementFromPoint(button.left + button.width / 2, button.top + button.height / 2);
    return { end: rect("fine"), button, hit: hit?.id, picture: shown("schermo"), row: shown("tasti"), help: shown("aiuto") };
  });
  const { end: box, button } = end;
  assert.ok(button.width >= 44 && button.height >= 44, `${what}: the button is ${JSON.stringify(button)}`);
  assert.ok(box.left >= 0 && box.top >= 0 && box.right <= viewport.width && box.bottom <= viewport.height,
            `${what}: the end outside the screen: ${JSON.stringify(box)}`);
  assert.equal(end.hit, "ancora", `${what}: the button is covered`);
  assert.deepEqual([end.picture, end.row, end.help], [false, false, false], `${what}: left on the page`);
}

test("an opening by touch alone shows the desktop's screens", async () => {
  for (const { name, options } of phones) {
    const page = await openIn(fixture.browser, fixture.server.url, options, { initScript: fixedClock });
    const errors = [];
    page.on("pageerror", (error) => errors.push(error.message));
    const cdp = await page.context().newCDPSession(page);
    const expect = async (keys, what) => {
      assert.equal(await untilFrame(page, headlessFrame(keys)), 0, `${name}, ${what}: pixels differing from the headless frame`);
    };
    const tap = (key) => page.getByRole("button", { name: key, exact: true }).tap();
    // Tapping the picture while the name is asked brings up the keyboard for it.
    const box = await page.locator("#schermo").boundingBox();
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 10);
    assert.equal(await page.evaluate(() => document.activeElement.id), "campo", name);
    // What a phone keyboard commits: text with no key events.
    await cdp.send("Input.insertText", { text: "Anna" });
    await expect("Anna", "the name typed");
    assert.equal((await page.inputValue("#campo")).trim(), "", `${name}: the field keeps what was typed`);
    await tap("Invio");
    await expect("Anna\r", "Invio");
    await tap("Carta 3");
    await expect("Anna\r3", "3");
    // The first of the player's cards, at the middle of the place the program gave it (which the
    // suite checks against where the card is drawn).
    const areas = await page.evaluate(() => Module.tarpolino.tapAreas());
    assert.deepEqual(areas.map((a) => a[4]), [49, 50, 51], `${name}: a place for each card at the card question`);
    const [x, y, width, height] = areas[0];
    await page.touchscreen.tap(box.x + ((x + width / 2) / 640) * box.width, box.y + ((y + height / 2) / 480) * box.height);
    await expect("Anna\r31", "the first card");
    await tap("Lascia sul tavolo");
    await expect("Anna\r31L", "L");
    // Esc asks first, in the row's place; going on sends nothing.
    await tap("Esci");
    assert.equal(await page.isVisible("text=Uscire dal gioco?"), true, name);
    assert.equal(await page.isVisible("role=button[name='Invio']"), false, `${name}: the keys while asking`);
    await tap("Continua");
    assert.equal(await page.isVisible("role=button[name='Invio']"), true, `${name}: the keys after going on`);
    await page.waitForTimeout(300);
    assert.equal(await page.evaluate(() => Module.tarpolino.events.length), 0, name);
    await expect("Anna\r31L", "Esc, then going on");
    await tap("Esci");
    await tap("Sì, esci");
    await expect("Anna\r31L\x1b", "Esc");
    // The farewell's key ends the program.
    await tap("Invio");
    await cleanEnd(page, options.viewport, name);
    assert.deepEqual(errors, [], name);
    await page.context().close();
  }
});

test("the touch keys stay hidden with a mouse and come with the first touch", async () => {
  const page = await openIn(fixture.browser, fixture.server.url, { viewport: { width: 1280, height: 960 } });
  const shown = () => page.isVisible("#tasti");
  assert.equal(await page.evaluate(() => matchMedia("(pointer: coarse)").matches), false);
  assert.equal(await shown(), false);
  const before = await page.locator("#schermo").boundingBox();
  // A touch screen beside a mouse: the first touch, as the page receives it.
  await page.evaluate(() => window.dispatchEvent(new Event("touchstart")));
  await page.waitForSelector("#tasti", { state: "visible", timeout: 5000 });
  // The picture makes room for the row, and stays out of its way.
  await page.waitForFunction((height) => document.getElementById("schermo").getBoundingClientRect().height < height,
                             before.height, { timeout: 5000 });
  const [canvas, row] = await Promise.all([page.locator("#schermo").boundingBox(), page.locator("#tasti").boundingBox()]);
  assert.ok(row.x >= canvas.x + canvas.width - 0.5 || row.y >= canvas.y + canvas.height - 0.5);
  await page.context().close();
});

test("with a mouse the help line's Tasti brings the row, and clicks play as taps do", async () => {
  const viewport = { width: 1280, height: 960 };
  const page = await openIn(fixture.browser, fixture.server.url, { viewport }, { initScript: fixedClock });
  const help = await page.textContent("#aiuto");
  assert.match(help, /M, T o L\s+maiuscole/);
  assert.match(help, /mouse/i);
  assert.match(help, /Ctrl\+Alt\+Invio ripete la domanda/);
  const request = page.getByRole("button", { name: "Tasti", exact: true });
  for (const shown of [true, false, true]) {
    await request.click();
    assert.equal(await page.isVisible("#tasti"), shown);
    assert.equal(await request.getAttribute("aria-pressed"), String(shown));
  }
  // The phone keyboard's key has nothing to do here.
  assert.equal(await page.isVisible("#tastiera"), false);
  await page.waitForFunction(() => document.getElementById("schermo").getBoundingClientRect().bottom <=
                                   document.getElementById("tasti").getBoundingClientRect().top + 0.5,
                             null, { timeout: 5000 });
  const expect = async (keys, what) => {
    assert.equal(await untilFrame(page, headlessFrame(keys)), 0, `${what}: pixels differing from the headless frame`);
  };
  const click = (key) => page.getByRole("button", { name: key, exact: true }).click();
  await (await keyboard(page)).type("Anna");
  await click("Invio");
  await click("Carta 3");
  await expect("Anna\r3", "3 clicked");
  const [canvas, offset, picture, areas] = await Promise.all([page.locator("#schermo").boundingBox(),
    page.evaluate(() => Module.tarpolino.offset), page.evaluate(() => Module.tarpolino.picture),
    page.evaluate(() => Module.tarpolino.tapAreas())]);
  const ratio = await page.evaluate(() => devicePixelRatio);
  // The middle of the first card's place, as the program gave it.
  const [x, y, width, height] = areas[0];
  await page.mouse.click(canvas.x + (offset[0] + ((x + width / 2) / 640) * picture[0]) / ratio,
                         canvas.y + (offset[1] + ((y + height / 2) / 480) * picture[1]) / ratio);
  await expect("Anna\r31", "the first card clicked");
  await click("Lascia sul tavolo");
  await expect("Anna\r31L", "L clicked");
  await click("Esci");
  await click("Sì, esci");
  await expect("Anna\r31L\x1b", "Esc clicked");
  await click("Invio");
  await cleanEnd(page, viewport, "with a mouse");
  await page.context().close();
});

test("a phone keyboard's composed words and backspaces reach the game once, as typed keys", async () => {
  const page = await openIn(fixture.browser, fixture.server.url, phones[0].options, { initScript: fixedClock });
  const cdp = await page.context().newCDPSession(page);
  await page.getByRole("button", { name: "Tastiera" }).tap();
  assert.equal(await page.evaluate(() => document.activeElement.id), "campo");
  // What such keyboards send while a word is composed: a keydown with no key code, then the
  // word growing in the field, then committed.
  for (const text of ["A", "An", "Ann"]) {
    await cdp.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Unidentified", windowsVirtualKeyCode: 229 });
    await cdp.send("Input.imeSetComposition", { text, selectionStart: text.length, selectionEnd: text.length });
  }
  await cdp.send("Input.insertText", { text: "Annaa" });
  assert.equal(await untilFrame(page, headlessFrame("Annaa")), 0, "pixels differing from the headless frame");
  // A backspace, as the field hears it, whatever the keyboard sends with it.
  assert.equal(await page.evaluate(() => {
    const event = new InputEvent("beforeinput", { inputType: "deleteContentBackward", cancelable: true });
    document.getElementById("campo").dispatchEvent(event);
    return event.defaultPrevented;
  }), true);
  assert.equal(await untilFrame(page, headlessFrame("Annaa\b")), 0, "pixels differing after the backspace");
  // A keyboard that deletes with no cancelable event first: the field's one space gone.
  await page.evaluate(() => {
    const field = document.getElementById("campo");
    field.value = "";
    field.dispatchEvent(new Event("input"));
  });
  assert.equal(await untilFrame(page, headlessFrame("Annaa\b\b")), 0, "pixels differing after the second backspace");
  assert.equal((await page.inputValue("#campo")).trim(), "");
  await page.context().close();
});
