// 自分の図形: a figure of the pupil's own on the dot grid, and its symmetry.
import { addActivity } from "./shell.js";

addActivity({
    mode: "myfigure",
    core: 4,
    labelName: "自分の図形",
    windowIdle: "自分の図形では使いません",
});
