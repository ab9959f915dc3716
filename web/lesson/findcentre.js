// 中心をさがそう: corners joined in pairs, and the check of where they cross.
import { addActivity } from "./shell.js";
import { showFigure } from "./figures.js";

addActivity({
    mode: "findcentre",
    core: 3,
    labelName: "中心",
    showPanel: showFigure,
});
